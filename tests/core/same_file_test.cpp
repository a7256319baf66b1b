#include "core/same_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace ringlark {
namespace {

TEST(SameFile, KnowsAFileByAnySpellingAndThroughALink) {
  testing_support::TempDir dir;
  const std::string song = dir.write("歌.mp3", "song");
  const std::string other = dir.write("other.mp3", "song");
  std::filesystem::create_symlink(dir.path() / "歌.mp3", dir.path() / "link.mp3");
  std::filesystem::create_hard_link(dir.path() / "歌.mp3", dir.path() / "hard.mp3");
  const std::string folder = dir.path().string();
  const std::string relative =
      std::filesystem::relative(dir.path() / "歌.mp3", std::filesystem::current_path()).string();
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {song, song, true},
      {song, folder + "/./歌.mp3", true},
      {song, folder + "//歌.mp3", true},
      {song, folder + "/../" + dir.path().filename().string() + "/歌.mp3", true},
      {song, relative, true},
      {song, dir.path("link.mp3"), true},
      {song, dir.path("hard.mp3"), true},
      {song, other, false},  // the same bytes are not the same file
      {song, dir.path("missing.mp3"), false},
      {dir.path("missing.mp3"), dir.path("missing.mp3"), true},
      {dir.path("missing.mp3"), folder + "/./missing.mp3", false},
      {"", song, false},
      {"", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(same_file(c.a, c.b), c.same) << c.a << " | " << c.b;
}

}  // namespace
}  // namespace ringlark
