#pragma once

#include <optional>
#include <string>

#include "core/byte_buffer.h"

namespace ringlark {

// Writes `bytes` to a temporary file beside `path` and then moves it over `path`, so the target
// is either replaced whole or left as it was. Gives the reason in plain words when it failed.
std::optional<std::string> write_file_atomically(const std::string& path, const ByteBuffer& bytes);

// The plain words for a system error (errno) that stops a save: a full disk, no permission, a
// read-only place, a folder that is gone, ...; empty for one without plain words.
std::string write_failure_reason(int system_error);

}  // namespace ringlark
