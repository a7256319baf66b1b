/*
 * Checks same_file, which tells whether two path strings name one file. A non-ASCII name reached
 * through dot segments, doubled separators, a relative path, a hard link or a symbolic link all
 * match, while another file with equal bytes does not. A path to nothing matches only the
 * identical string, and the empty string matches only itself.
 */
#include "core/same_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/text_path.h"
#include "support/temp_dir.h"

namespace ringlark {
namespace {

TEST(SameFile, KnowsAFileByAnySpellingAndThroughALink) {
  testing_support::TempDir dir;
  const std::string song = dir.write("歌.mp3", "song");
  const std::string other = dir.write("other.mp3", "song");
  // A hard link shares the file's identity and not just its bytes, so it must match where
  // other.mp3 with the same content does not.
  std::filesystem::create_hard_link(dir.path() / path_from_text("歌.mp3"), dir.path() / "hard.mp3");
  const std::string folder = dir.path().string();
  const std::string relative = text_from_path(
      std::filesystem::relative(dir.path() / path_from_text("歌.mp3"), std::filesystem::current_path()));
  struct Case {
    std::string a, b;
    bool same;
  };
  std::vector<Case> cases = {
      {song, song, true},
      {song, folder + "/./歌.mp3", true},
      {song, folder + "//歌.mp3", true},
      {song, folder + "/../" + dir.path().filename().string() + "/歌.mp3", true},
      {song, dir.path("hard.mp3"), true},
      {song, other, false},  // the same bytes are not the same file
      {song, dir.path("missing.mp3"), false},
      {dir.path("missing.mp3"), dir.path("missing.mp3"), true},
      {dir.path("missing.mp3"), folder + "/./missing.mp3", false},
      {"", song, false},
      {"", "", true},
  };
  // On Windows the temporary folder may lie on another drive than the current directory.
  if (!relative.empty()) cases.push_back({song, relative, true});
#ifndef _WIN32
  // Windows lets only administrators make symbolic links.
  std::filesystem::create_symlink(dir.path() / path_from_text("歌.mp3"), dir.path() / "link.mp3");
  cases.push_back({song, dir.path("link.mp3"), true});
#endif
  for (const Case& c : cases) EXPECT_EQ(same_file(c.a, c.b), c.same) << c.a << " | " << c.b;
}

}  // namespace
}  // namespace ringlark
