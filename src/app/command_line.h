#pragma once

#include <span>
#include <string>
#include <vector>

namespace ringlark {

struct SongArgument {
  std::string path;     // the song to start with, or empty
  std::string warning;  // one line for stderr when arguments were not taken, or empty
};

// The program takes at most one argument, a song's path (as a file manager passes it); nothing
// on the command line is an option. A relative path is made absolute against start_directory,
// the folder the program was started from (an empty start_directory leaves it as given). An
// empty argument is no song. Two or more arguments name no song: an unquoted path with spaces
// arrives as several, and guessing which of them was meant would put a wrong path in the box;
// the warning says so.
SongArgument song_argument(std::span<const char* const> arguments, const std::string& start_directory);

// The process's arguments as UTF-8, the program's own encoding, in main()'s argc/argv shape.
// Windows hands main() its arguments in the ANSI code page, which may lack characters of a file
// name: there they are read from the wide command line instead.
class Utf8Arguments {
 public:
  Utf8Arguments(int argc, char** argv);
  Utf8Arguments(const Utf8Arguments&) = delete;
  Utf8Arguments& operator=(const Utf8Arguments&) = delete;

  int count() const { return static_cast<int>(texts_.size()); }
  char** values() { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;  // into texts_, ending with nullptr
};

}  // namespace ringlark
