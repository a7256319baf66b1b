#include "platform/file_write.h"

#include <cerrno>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#ifdef _WIN32
#include <windows.h>
#endif

namespace ringlark {
namespace {

void clear_system_error() {
  errno = 0;
#ifdef _WIN32
  SetLastError(ERROR_SUCCESS);
#endif
}

// The error of the file call that just failed, as an errno value: on Windows Qt's file calls
// leave theirs in GetLastError() instead.
int system_error() {
#ifdef _WIN32
  switch (GetLastError()) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_ACCESS_DENIED:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EBUSY;
    default:
      break;
  }
#endif
  return errno;
}

// The system's reason, with Qt's own words for one without plain words.
Failure<WriteFailure> failed(int system_error, const QFileDevice& file) {
  return failure(WriteFailure{write_error_of(system_error), file.errorString().toStdString()});
}

Failure<WriteFailure> failed(WriteError error) { return failure(WriteFailure{error, {}}); }

// Windows refuses to replace a file that another program holds open (a player playing the old
// ringtone) and says only "access denied" then; asking for the right to delete it tells.
bool held_by_another_program([[maybe_unused]] const QString& path) {
#ifdef _WIN32
  const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), DELETE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  CloseHandle(file);
#endif
  return false;
}

}  // namespace

WriteError write_error_of(int system_error) {
  switch (system_error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return WriteError::disk_full;
    case EACCES:
    case EPERM:
      return WriteError::no_permission;
    case EROFS:
      return WriteError::read_only_place;
    case ENOENT:
    case ENOTDIR:
      return WriteError::folder_gone;
    case ENAMETOOLONG:
      return WriteError::name_too_long;
    case EISDIR:
      return WriteError::name_of_a_folder;
    case EFBIG:
      return WriteError::too_big;
    case EIO:
      return WriteError::device_error;
    case EBUSY:
      return WriteError::in_use;
    default:
      return WriteError::other;
  }
}

std::string write_failure_text(const WriteFailure& failure) {
  switch (failure.error) {
    case WriteError::no_file_name:
      return "没有文件名";
    case WriteError::folder_gone:
      return "文件夹不存在了";
    case WriteError::read_only_file:
      return "文件是只读的";
    case WriteError::in_use:
      return "文件正被另一个程序使用";
    case WriteError::disk_full:
      return "磁盘已满：设备上没有剩余空间";
    case WriteError::no_permission:
      return "没有在这里写入文件的权限";
    case WriteError::read_only_place:
      return "这个位置是只读的";
    case WriteError::name_too_long:
      return "文件名太长";
    case WriteError::name_of_a_folder:
      return "这个名字是一个文件夹";
    case WriteError::too_big:
      return "文件太大";
    case WriteError::device_error:
      return "设备读写出错";
    case WriteError::other:
      break;
  }
  return failure.system_text;
}

Result<void, WriteFailure> write_file_atomically(const std::string& path, const ByteBuffer& bytes) {
  const QString file_path = QString::fromUtf8(path);
  if (path.empty()) return failed(WriteError::no_file_name);
  const QFileInfo existing(file_path);
  if (!existing.absoluteDir().exists()) return failed(WriteError::folder_gone);
  // Replacing goes through the folder, so it would pass over a file that is itself read-only.
  if (existing.exists() && !existing.isWritable()) return failed(WriteError::read_only_file);
  if (existing.exists() && held_by_another_program(file_path)) return failed(WriteError::in_use);
  QSaveFile file(file_path);
  // The error is read right after the call that failed: Qt's own text for a full disk is
  // "Unknown error".
  clear_system_error();
  if (!file.open(QIODevice::WriteOnly)) return failed(system_error(), file);
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
    const int write_error = system_error();
    file.cancelWriting();
    return failed(write_error, file);
  }
  clear_system_error();
  if (!file.commit()) return failed(system_error(), file);
  return {};
}

}  // namespace ringlark
