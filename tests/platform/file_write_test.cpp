#include "platform/file_write.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include "core/file_read.h"
#include "support/temp_dir.h"

namespace ringlark {
namespace {

class FileWrite : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  ByteBuffer bytes{'c', 'u', 't'};
};

TEST_F(FileWrite, ReplacesTheTargetWhole) {
  const std::string target = dir.write("铃声.mp3", "an older and longer ringtone");
  EXPECT_EQ(write_file_atomically(target, bytes), std::nullopt);
  EXPECT_EQ(read_whole_file(target), bytes);
  EXPECT_EQ(write_file_atomically(target, {}), std::nullopt);
  EXPECT_EQ(std::filesystem::file_size(target), 0u);
}

TEST_F(FileWrite, FailsWithAPlainReasonAndLeavesEverythingAsItWas) {
  std::filesystem::create_directory(dir.path() / "locked");
  std::filesystem::permissions(dir.path() / "locked",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  struct Case {
    std::string target;
    std::string reason;
  };
  const Case cases[] = {
      {"", "没有文件名"},
      {dir.path("gone/ringtone.mp3"), "文件夹不存在了"},
      {dir.path("locked/ringtone.mp3"), "没有在这里写入文件的权限"},
      {"/proc/ringtone.mp3", "没有在这里写入文件的权限"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(write_file_atomically(c.target, bytes), c.reason) << c.target;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path("gone")));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path("locked")));
}

TEST(WriteFailureReason, SaysTheCommonReasonsPlainly) {
  const std::pair<int, std::string> cases[] = {
      {ENOSPC, "磁盘已满：设备上没有剩余空间"},
      {EDQUOT, "磁盘已满：设备上没有剩余空间"},
      {EACCES, "没有在这里写入文件的权限"},
      {EPERM, "没有在这里写入文件的权限"},
      {EROFS, "这个位置是只读的"},
      {ENOENT, "文件夹不存在了"},
      {ENAMETOOLONG, "文件名太长"},
      {0, ""},  // nothing to say: the caller keeps the system's own text
  };
  for (const auto& [error, reason] : cases) EXPECT_EQ(write_failure_reason(error), reason) << error;
}

TEST_F(FileWrite, KeepsAReadOnlyFile) {
  const std::string target = dir.write("kept.mp3", "kept");
  std::filesystem::permissions(target, std::filesystem::perms::owner_read);
  EXPECT_TRUE(write_file_atomically(target, bytes).has_value());
  EXPECT_EQ(read_whole_file(target), ByteBuffer({'k', 'e', 'p', 't'}));
}

}  // namespace
}  // namespace ringlark
