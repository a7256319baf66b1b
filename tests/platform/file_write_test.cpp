#include "platform/file_write.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "core/file_read.h"
#include "core/text_path.h"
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
  EXPECT_EQ(std::filesystem::file_size(path_from_text(target)), 0u);
}

TEST_F(FileWrite, FailsWithAPlainReasonAndLeavesEverythingAsItWas) {
  struct Case {
    std::string target;
    std::string reason;
  };
  std::vector<Case> cases = {
      {"", "没有文件名"},
      {dir.path("gone/ringtone.mp3"), "文件夹不存在了"},
  };
#ifndef _WIN32  // folder permissions are POSIX ones
  std::filesystem::create_directory(dir.path() / "locked");
  std::filesystem::permissions(dir.path() / "locked",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  cases.push_back({dir.path("locked/ringtone.mp3"), "没有在这里写入文件的权限"});
  cases.push_back({"/proc/ringtone.mp3", "没有在这里写入文件的权限"});
#endif
  for (const Case& c : cases) {
    EXPECT_EQ(write_file_atomically(c.target, bytes), c.reason) << c.target;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path("gone")));
#ifndef _WIN32
  EXPECT_TRUE(std::filesystem::is_empty(dir.path("locked")));
#endif
}

TEST(WriteFailureReason, SaysTheCommonReasonsPlainly) {
  std::vector<std::pair<int, std::string>> cases = {
      {ENOSPC, "磁盘已满：设备上没有剩余空间"},
      {EACCES, "没有在这里写入文件的权限"},
      {EPERM, "没有在这里写入文件的权限"},
      {EROFS, "这个位置是只读的"},
      {ENOENT, "文件夹不存在了"},
      {ENAMETOOLONG, "文件名太长"},
      {EBUSY, "文件正被另一个程序使用"},
      {0, ""},  // nothing to say: the caller keeps the system's own text
  };
#ifdef EDQUOT  // a quota, where the system has them
  cases.push_back({EDQUOT, "磁盘已满：设备上没有剩余空间"});
#endif
  for (const auto& [error, reason] : cases) EXPECT_EQ(write_failure_reason(error), reason) << error;
}

TEST_F(FileWrite, KeepsAReadOnlyFile) {
  const std::string target = dir.write("kept.mp3", "kept");
  std::filesystem::permissions(target, std::filesystem::perms::owner_read);
  EXPECT_TRUE(write_file_atomically(target, bytes).has_value());
  EXPECT_EQ(read_whole_file(target), ByteBuffer({'k', 'e', 'p', 't'}));
}

#ifdef _WIN32
// A player that has the old ringtone open without sharing it keeps it from being replaced.
TEST_F(FileWrite, SaysWhenAnotherProgramHoldsTheTarget) {
  const std::string target = dir.write("铃声.mp3", "kept");
  const HANDLE held =
      CreateFileW(path_from_text(target).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(write_file_atomically(target, bytes), "文件正被另一个程序使用");
  CloseHandle(held);
  EXPECT_EQ(read_whole_file(target), ByteBuffer({'k', 'e', 'p', 't'}));
}
#endif

}  // namespace
}  // namespace ringlark
