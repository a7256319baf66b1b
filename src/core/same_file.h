#pragma once

#include <string_view>

namespace ringlark {

// True when the paths `a` and `b` (UTF-8 texts) name one file: the same text, another spelling
// of the same path ("./", "..", doubled separators, relative or absolute) or a link to it.
// A path that names nothing is the same only as its own text.
[[nodiscard]] bool same_file(std::string_view a, std::string_view b);

}  // namespace ringlark
