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

// The system's reason when it is one we can say plainly, Qt's own text otherwise.
std::string reason(int system_error, const QFileDevice& file) {
  std::string plain = write_failure_reason(system_error);
  return plain.empty() ? file.errorString().toStdString() : plain;
}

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

std::string write_failure_reason(int system_error) {
  switch (system_error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return "磁盘已满：设备上没有剩余空间";
    case EACCES:
    case EPERM:
      return "没有在这里写入文件的权限";
    case EROFS:
      return "这个位置是只读的";
    case ENOENT:
    case ENOTDIR:
      return "文件夹不存在了";
    case ENAMETOOLONG:
      return "文件名太长";
    case EISDIR:
      return "这个名字是一个文件夹";
    case EFBIG:
      return "文件太大";
    case EIO:
      return "设备读写出错";
    case EBUSY:
      return "文件正被另一个程序使用";
    default:
      return {};
  }
}

std::optional<std::string> write_file_atomically(const std::string& path, const ByteBuffer& bytes) {
  const QString file_path = QString::fromUtf8(path);
  if (path.empty()) return "没有文件名";
  const QFileInfo existing(file_path);
  if (!existing.absoluteDir().exists()) return write_failure_reason(ENOENT);
  // Replacing goes through the folder, so it would pass over a file that is itself read-only.
  if (existing.exists() && !existing.isWritable()) return "文件是只读的";
  if (existing.exists() && held_by_another_program(file_path)) return write_failure_reason(EBUSY);
  QSaveFile file(file_path);
  // The error is read right after the call that failed: Qt's own text for a full disk is
  // "Unknown error".
  clear_system_error();
  if (!file.open(QIODevice::WriteOnly)) return reason(system_error(), file);
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
    const int write_error = system_error();
    file.cancelWriting();
    return reason(write_error, file);
  }
  clear_system_error();
  if (!file.commit()) return reason(system_error(), file);
  return std::nullopt;
}

}  // namespace ringlark
