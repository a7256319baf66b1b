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
  EXPECT_TRUE(write_file_atomically(target, bytes).has_value());
  EXPECT_EQ(read_whole_file(target), bytes);
  EXPECT_TRUE(write_file_atomically(target, {}).has_value());
  EXPECT_EQ(std::filesystem::file_size(path_from_text(target)), 0u);
}

// Each failure that a save can meet here, made for real, with the reason the message gives.
TEST_F(FileWrite, FailsWithAPlainReasonAndLeavesEverythingAsItWas) {
  struct Case {
    std::string target;
    WriteError error;
    std::string reason;
  };
  std::vector<Case> cases = {
      {"", WriteError::no_file_name, "没有文件名"},
      {dir.path("gone/ringtone.mp3"), WriteError::folder_gone, "文件夹不存在了"},
  };
#ifndef _WIN32  // folder permissions are POSIX ones
  std::filesystem::create_directory(dir.path() / "locked");
  std::filesystem::permissions(dir.path() / "locked",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  cases.push_back({dir.path("locked/ringtone.mp3"), WriteError::no_permission, "没有在这里写入文件的权限"});
  cases.push_back({"/proc/ringtone.mp3", WriteError::no_permission, "没有在这里写入文件的权限"});
  cases.push_back({dir.path(std::string(300, 'n') + ".mp3"), WriteError::name_too_long, "文件名太长"});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const Result<void, WriteFailure> written = write_file_atomically(c.target, bytes);
    ASSERT_FALSE(written.has_value());
    EXPECT_EQ(written.error().error, c.error);
    EXPECT_EQ(write_failure_text(written.error()), c.reason);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path("gone")));
#ifndef _WIN32
  EXPECT_TRUE(std::filesystem::is_empty(dir.path("locked")));
#endif
}

// The system errors that cannot be made here (a full disk, a read-only mount, a file in use).
TEST(WriteErrorOf, SaysTheCommonSystemErrorsPlainly) {
  std::vector<std::pair<int, std::string>> cases = {
      {ENOSPC, "磁盘已满：设备上没有剩余空间"},
      {EROFS, "这个位置是只读的"},
      {EBUSY, "文件正被另一个程序使用"},
      {EIO, "设备读写出错"},
      {EFBIG, "文件太大"},
      {EPERM, "没有在这里写入文件的权限"},
      {ENOTDIR, "文件夹不存在了"},
  };
#ifdef EDQUOT  // a quota, where the system has them
  cases.push_back({EDQUOT, "磁盘已满：设备上没有剩余空间"});
#endif
  for (const auto& [error, reason] : cases) {
    EXPECT_EQ(write_failure_text({write_error_of(error), "system text"}), reason) << error;
  }
  // Nothing plain to say: the system's own words stand.
  EXPECT_EQ(write_error_of(0), WriteError::other);
  EXPECT_EQ(write_failure_text({write_error_of(0), "system text"}), "system text");
}

TEST_F(FileWrite, KeepsAReadOnlyFile) {
  const std::string target = dir.write("kept.mp3", "kept");
  std::filesystem::permissions(target, std::filesystem::perms::owner_read);
  const Result<void, WriteFailure> written = write_file_atomically(target, bytes);
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(write_failure_text(written.error()), "文件是只读的");
  EXPECT_EQ(read_whole_file(target), ByteBuffer({'k', 'e', 'p', 't'}));
}

#ifdef _WIN32
// A player that has the old ringtone open without sharing it keeps it from being replaced.
TEST_F(FileWrite, SaysWhenAnotherProgramHoldsTheTarget) {
  const std::string target = dir.write("铃声.mp3", "kept");
  const HANDLE held =
      CreateFileW(path_from_text(target).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const Result<void, WriteFailure> written = write_file_atomically(target, bytes);
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error().error, WriteError::in_use);
  CloseHandle(held);
  EXPECT_EQ(read_whole_file(target), ByteBuffer({'k', 'e', 'p', 't'}));
}
#endif

}  // namespace
}  // namespace ringlark
