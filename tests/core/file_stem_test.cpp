/*
 * Tests file_stem, which gives a path's last component without its extension, or the whole last
 * component when the path is a folder. It learns whether the path is a folder by trying, once, to
 * change into the whole path. That try goes through a ChangeDirectory callback, which the tests
 * either script or leave to the real file system.
 */
#include "core/file_stem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/text_path.h"
#include "support/temp_dir.h"

namespace ringlark {
namespace {

// Windows paths in the GBK code page, with the folder test scripted.
TEST(FileStem, CutsTheExtensionOfTheLastComponentUnlessThePathIsAFolder) {
  const std::set<std::string> folders{"C:\\music.old", "C:\\music\\", "C:\\"};
  std::vector<std::string> tried;
  // Records every path it is asked to enter, and succeeds only for the paths in folders.
  const ChangeDirectory scripted = [&](const std::string& path) {
    tried.push_back(path);
    return folders.count(path) > 0;
  };
  // Backslash is the only separator and the text is double-byte, so a forward slash stays inside a
  // component and a trail byte of 0x5C is not read as a separator.
  const PathSyntax windows_gbk{'\\', TextEncoding::ansi_double_byte};
  struct Case {
    std::string path;
    std::string stem;
  };
  // Only a dot in the last component counts: "my.music\song" has none there, so its stem is empty.
  // For a folder the whole component is kept ("music.old"), a trailing separator is dropped, and
  // the root gives "C:".
  const Case cases[] = {
      {"C:\\music\\song.mp3", "song"},
      {"C:\\music\\my.song.mp3", "my.song"},
      {"C:\\music\\song", ""},
      {"C:\\my.music\\song", ""},
      {"song.mp3", "song"},
      {"C:/music/song.mp3", "C:/music/song"},
      {"C:\\\xD2\xF4\xC0\xD6\\\xB8\xE8\xC7\xFA.mp3", "\xB8\xE8\xC7\xFA"},  // C:\音乐\歌曲.mp3
      {"C:\\music.old", "music.old"},
      {"C:\\music\\", "music"},
      {"C:\\", "C:"},
      {"C:\\music\\.mp3", ""},
      {"C:\\\xB1\x5C.mp3", "\xB1\x5C"},  // a 0x5C trail byte is no separator
  };
  for (const Case& c : cases) {
    tried.clear();
    EXPECT_EQ(file_stem(c.path, scripted, windows_gbk), c.stem) << c.path;
    // Exactly one attempt is made per path, with the path unchanged.
    EXPECT_EQ(tried, std::vector<std::string>{c.path}) << "the whole path is tried as a folder";
  }
}

TEST(FileStem, OfTheEmptyPathIsEmptyAndEntersNoFolder) {
  bool tried = false;
  // The empty path gives an empty stem before any folder test is made.
  EXPECT_EQ(file_stem("", [&](const std::string&) { return tried = true; }), "");
  EXPECT_FALSE(tried);
}

class FileStemOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root.path() / "music");
    std::filesystem::create_directories(root.path() / path_from_text("music.old"));
    std::filesystem::create_directories(root.path() / path_from_text("音乐"));
    root.write("music/song.mp3", "x");
    root.write("音乐/歌曲.mp3", "x");
    std::filesystem::current_path(root.path());
  }
  void TearDown() override { std::filesystem::current_path(original); }

  // A path under the root as the platform spells it: "\" between the components on Windows.
  std::string in_root(std::string relative) const {
    std::replace(relative.begin(), relative.end(), '/', native_path_syntax.separator);
    return text_from_path(root.path()) + native_path_syntax.separator + relative;
  }

  // Member initializers run before SetUp, so original holds the directory from before the fixture
  // moved into root.
  std::filesystem::path original = std::filesystem::current_path();
  testing_support::TempDir root;
};

TEST_F(FileStemOnDisk, EntersOnlyPathsThatAreFolders) {
  struct Case {
    std::string path;
    std::string stem;
    std::string current_directory;  // relative to the root, "." when unchanged
  };
  const Case cases[] = {
      {in_root("music/song.mp3"), "song", "."},
      {in_root("music/my.song.mp3"), "my.song", "."},
      {in_root("music/song"), "", "."},
      {in_root("my.music/song"), "", "."},
      {"song.mp3", "song", "."},
      {in_root("音乐/歌曲.mp3"), "歌曲", "."},
      {in_root("music/nothing/"), "", "."},
      {in_root("music.old"), "music.old", "music.old"},
      {in_root("music/"), "music", "music"},
      {"音乐", "音乐", "音乐"},  // relative to the current directory
  };
  for (const Case& c : cases) {
    // Reset before each case, because a path that is a folder leaves the current directory inside
    // it, while any other path must leave it where it was.
    std::filesystem::current_path(root.path());
    EXPECT_EQ(file_stem(c.path), c.stem) << c.path;
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(),
                                            root.path() / path_from_text(c.current_directory)))
        << c.path << " left the current directory at " << std::filesystem::current_path();
  }
}

}  // namespace
}  // namespace ringlark
