#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace ringlark {
namespace {

TEST(CommandLine, OneArgumentIsTheSongMadeAbsoluteAgainstTheStartFolder) {
  struct Case {
    std::vector<const char*> arguments;
    const char* start;
    const char* song;
    bool warned;
  };
  const Case cases[] = {
      {{}, "/home/u", "", false},
      {{""}, "/home/u", "", false},
      {{"/music/Mr. Blue Sky.mp3"}, "/home/u", "/music/Mr. Blue Sky.mp3", false},
      {{"歌 \"live\".mp3"}, "/home/用户", "/home/用户/歌 \"live\".mp3", false},
      {{"../b/song.mp3"}, "/home/u/a", "/home/u/a/../b/song.mp3", false},
      {{"song.mp3"}, "/", "/song.mp3", false},
      {{"song.mp3"}, "", "song.mp3", false},  // the start folder is gone: as given
      // Not options: Qt's and everyone else's are taken as a file name like any other.
      {{"-reverse"}, "/home/u", "/home/u/-reverse", false},
      {{"--help"}, "/home/u", "/home/u/--help", false},
      // An unquoted path with spaces, or two songs: none is guessed.
      {{"My", "Song.mp3"}, "/home/u", "", true},
      {{"-qwindowtitle", "x"}, "/home/u", "", true},
      {{"a.mp3", "b.mp3", "c.mp3"}, "/home/u", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
    const SongArgument song = song_argument(c.arguments, c.start);
    EXPECT_EQ(song.path, c.song);
    EXPECT_EQ(!song.warning.empty(), c.warned) << song.warning;
    if (c.warned) {
      EXPECT_NE(song.warning.find(std::to_string(c.arguments.size())), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace ringlark
