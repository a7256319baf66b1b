/*
 * Compares the two UTF-8 paths first as texts, then through the file system, where a failed lookup
 * counts as different.
 */
#include "core/same_file.h"

#include <filesystem>
#include <system_error>

#include "core/text_path.h"

namespace ringlark {

bool same_file(std::string_view a, std::string_view b) {
  if (a == b) return true;
  std::error_code error;
  return std::filesystem::equivalent(path_from_text(a), path_from_text(b), error) && !error;
}

}  // namespace ringlark
