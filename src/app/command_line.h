#pragma once

#include <span>
#include <string>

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

}  // namespace ringlark
