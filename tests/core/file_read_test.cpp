/*
 * Tests reading a file whole or a window of it. read_whole_file gives the bytes or a ReadError,
 * read_file_part gives a window by start and count, and readable_byte_count gives the size. The
 * files come from a temporary folder that the fixture fills.
 */
#include "core/file_read.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/text_path.h"
#include "support/locked_file.h"
#include "support/temp_dir.h"

namespace ringlark {
namespace {

class FileRead : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  // A name outside ASCII, with a space and brackets, so that each read is tried on such a name.
  std::string ten = dir.write("歌 (1).mp3", "0123456789");
  std::string empty = dir.write("empty.mp3", "");
  std::string folder = dir.path().string();
  std::string missing = dir.path().string() + "/missing.mp3";
};

TEST_F(FileRead, GivesTheBytesOrWhyThereAreNone) {
  EXPECT_EQ(read_whole_file(ten), ByteBuffer({'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}));
  EXPECT_EQ(read_whole_file(empty), ByteBuffer());
  // An empty path is reported as not found, the same as a missing file.
  const std::pair<std::string, ReadError> failures[] = {
      {std::string(), ReadError::not_found},
      {missing, ReadError::not_found},
      {folder, ReadError::not_a_regular_file},
  };
  for (const auto& [path, error] : failures) {
    const ReadResult read = read_whole_file(path);
    ASSERT_FALSE(read.has_value()) << path;
    EXPECT_EQ(read.error(), error) << path;
  }
}

TEST_F(FileRead, APartIsTheMiddleOfTheFileReadAlone) {
  struct Case {
    std::int32_t start;
    std::int32_t count;
    std::string expected;  // of "0123456789"
  };
  // The start counts from 1, so {5, 3} gives bytes 5 to 7, "456". A start below 1 reads from the
  // first byte with the full count, so {-15, 20} gives the whole file. A count of zero or less
  // gives nothing. The last case shows that start plus count does not overflow.
  const Case cases[] = {
      {1, 10, "0123456789"},
      {0, 3, "012"},
      {-15, 20, "0123456789"},
      {5, 3, "456"},
      {10, 5, "9"},
      {11, 1, ""},
      {3, 0, ""},
      {3, -2, ""},
      {-2147483647 - 1, 2147483647, "0123456789"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_file_part(ten, c.start, c.count), ByteBuffer(c.expected.begin(), c.expected.end()))
        << "from " << c.start << " count " << c.count;
    // The empty file yields no bytes for every window, never an error.
    EXPECT_EQ(read_file_part(empty, c.start, c.count), ByteBuffer()) << "from " << c.start;
  }
  EXPECT_EQ(readable_byte_count(ten), 10u);
  EXPECT_EQ(readable_byte_count(empty), 0u);
}

// Both reads must fail with unreadable, not with not_found and not with an empty success.
void expect_unreadable(const std::string& path) {
  const ReadResult whole = read_whole_file(path);
  ASSERT_FALSE(whole.has_value());
  EXPECT_EQ(whole.error(), ReadError::unreadable);
  const ReadResult part = read_file_part(path, 1, 5);
  ASSERT_FALSE(part.has_value());
  EXPECT_EQ(part.error(), ReadError::unreadable);
}

TEST_F(FileRead, OfAFileThatCannotBeOpenedIsEmpty) {
  // The lock keeps the file from being opened until locked_file goes out of scope.
  const testing_support::LockedFile locked_file(ten);
  expect_unreadable(ten);
}

#ifdef _WIN32
// The read denies others writing, so it cannot share the file with someone who writes it; readers
// do not stand in its way.
TEST_F(FileRead, OfAFileThatSomeoneWritesIsEmpty) {
  // Opening for appending leaves a writer on the file. After close the size is still 10, because
  // nothing was written.
  std::ofstream writer(path_from_text(ten), std::ios::binary | std::ios::app);
  ASSERT_TRUE(writer.is_open());
  expect_unreadable(ten);
  writer.close();
  EXPECT_EQ(read_whole_file(ten).value().size(), 10u);
}

TEST_F(FileRead, OthersMayReadMeanwhile) {
  std::ifstream reader(path_from_text(ten), std::ios::binary);
  ASSERT_TRUE(reader.is_open());
  EXPECT_EQ(read_whole_file(ten).value().size(), 10u);
  EXPECT_EQ(read_file_part(ten, 3, 2), ByteBuffer({'2', '3'}));
}
#endif

}  // namespace
}  // namespace ringlark
