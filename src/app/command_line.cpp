/*
 * Turns the process's arguments into UTF-8 strings and picks at most one song path from them.
 * Utf8Arguments owns those strings plus a null-terminated pointer array into them, so it must
 * outlive any use of values().
 */
#include "app/command_line.h"

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <QString>
#endif

#include "core/text_path.h"

namespace ringlark {

SongArgument song_argument(std::span<const char* const> arguments, const std::string& start_directory) {
  if (arguments.size() > 1) {
    return {{},
            "ringlark: takes one song, got " + std::to_string(arguments.size()) +
                " arguments (a path with spaces needs quotes); starting without a song"};
  }
  // A null or empty argument gives an empty path and no warning, the same as no argument.
  if (arguments.empty() || arguments.front() == nullptr || *arguments.front() == '\0') return {};
  const std::filesystem::path given = path_from_text(arguments.front());
  if (given.is_absolute() || start_directory.empty()) return {text_from_path(given), {}};
  return {text_from_path(path_from_text(start_directory) / given), {}};
}

Utf8Arguments::Utf8Arguments([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef _WIN32
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 0; wide != nullptr && i < count; ++i)
    texts_.push_back(QString::fromWCharArray(wide[i]).toStdString());
  LocalFree(wide);
#else
  texts_.assign(argv, argv + argc);
#endif
  // The pointers are taken only once texts_ is complete, because growing texts_ could move its
  // strings and leave earlier pointers dangling.
  for (std::string& text : texts_) pointers_.push_back(text.data());
  pointers_.push_back(nullptr);
}

}  // namespace ringlark
