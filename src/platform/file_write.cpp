#include "platform/file_write.h"

#include <cerrno>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace ringlark {
namespace {

// The system's reason when it is one we can say plainly, Qt's own text otherwise.
std::string reason(int system_error, const QFileDevice& file) {
  std::string plain = write_failure_reason(system_error);
  return plain.empty() ? file.errorString().toStdString() : plain;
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
  QSaveFile file(file_path);
  // errno is read right after the call that failed: Qt's own text for a full disk is "Unknown error".
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) return reason(errno, file);
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
    const int system_error = errno;
    file.cancelWriting();
    return reason(system_error, file);
  }
  errno = 0;
  if (!file.commit()) return reason(errno, file);
  return std::nullopt;
}

}  // namespace ringlark
