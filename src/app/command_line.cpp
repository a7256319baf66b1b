#include "app/command_line.h"

#include <filesystem>

namespace ringlark {

SongArgument song_argument(std::span<const char* const> arguments, const std::string& start_directory) {
  if (arguments.size() > 1) {
    return {{},
            "ringlark: takes one song, got " + std::to_string(arguments.size()) +
                " arguments (a path with spaces needs quotes); starting without a song"};
  }
  if (arguments.empty() || arguments.front() == nullptr || *arguments.front() == '\0') return {};
  const std::filesystem::path given(arguments.front());
  if (given.is_absolute() || start_directory.empty()) return {given.string(), {}};
  return {(std::filesystem::path(start_directory) / given).string(), {}};
}

}  // namespace ringlark
