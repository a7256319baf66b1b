#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace ringlark {
namespace {

// A path written from the root with "/", as the platform spells it: "C:\\home\\u" on Windows.
std::string absolute(const std::string& path) {
#ifdef _WIN32
  return testing_support::native_path("C:" + path);
#else
  return path;
#endif
}

TEST(CommandLine, OneArgumentIsTheSongMadeAbsoluteAgainstTheStartFolder) {
  struct Case {
    std::vector<std::string> arguments;
    std::string start;
    std::string song;
    bool warned;
  };
  const std::string home = absolute("/home/u");
  const Case cases[] = {
      {{}, home, "", false},
      {{""}, home, "", false},
      {{absolute("/music/Mr. Blue Sky.mp3")}, home, absolute("/music/Mr. Blue Sky.mp3"), false},
      {{"歌 \"live\".mp3"}, absolute("/home/用户"), absolute("/home/用户/歌 \"live\".mp3"), false},
      {{testing_support::native_path("../b/song.mp3")},
       absolute("/home/u/a"),
       absolute("/home/u/a/../b/song.mp3"),
       false},
      {{"song.mp3"}, absolute("/"), absolute("/song.mp3"), false},
      {{"song.mp3"}, "", "song.mp3", false},  // the start folder is gone: as given
      // Not options: Qt's and everyone else's are taken as a file name like any other.
      {{"-reverse"}, home, absolute("/home/u/-reverse"), false},
      {{"--help"}, home, absolute("/home/u/--help"), false},
      // An unquoted path with spaces, or two songs: none is guessed.
      {{"My", "Song.mp3"}, home, "", true},
      {{"-qwindowtitle", "x"}, home, "", true},
      {{"a.mp3", "b.mp3", "c.mp3"}, home, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
    std::vector<const char*> arguments;
    for (const std::string& argument : c.arguments) arguments.push_back(argument.c_str());
    const SongArgument song = song_argument(arguments, c.start);
    EXPECT_EQ(song.path, c.song);
    EXPECT_EQ(!song.warning.empty(), c.warned) << song.warning;
    if (c.warned) {
      EXPECT_NE(song.warning.find(std::to_string(c.arguments.size())), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace ringlark
