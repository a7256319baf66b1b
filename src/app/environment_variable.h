#pragma once

namespace ringlark {

// Whether an environment variable, as std::getenv gives it, holds a value: an empty one counts as
// unset, as the C library and Qt take it.
inline bool is_set(const char* variable) { return variable != nullptr && *variable != '\0'; }

}  // namespace ringlark
