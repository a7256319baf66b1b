/*
 * Gives the decoders their bytes as ByteSource readers: a shared, buffered file, bytes held in
 * memory, a view that stops where trailing tags begin, and a wrapper that stops reading once
 * asked. open_file_source makes the file reader, and without_trailing_tags and stoppable_source
 * each take ownership of an existing source and wrap it. Each source keeps its own position, and a
 * wrapper passes its reads and seeks on to the source it owns.
 */
#include "platform/audio/byte_source.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "core/stdio_file.h"
#include "core/text_path.h"
#include "core/trailing_tags.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace ringlark {
namespace {

// Opened so that others may still write, rename and delete the song while it plays, as they may
// on other systems: on Windows a plain open would keep the user from moving it in Explorer.
StdioFile open_shared(const std::filesystem::path& path) {
#ifdef _WIN32
  const HANDLE handle =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A failed open yields an empty StdioFile, which open_file_source turns into null.
  if (handle == INVALID_HANDLE_VALUE) return own_file(nullptr);
  const int descriptor = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_RDONLY | _O_BINARY);
  // On failure the descriptor did not take the handle, so it is closed here to avoid leaking it.
  if (descriptor == -1) {
    CloseHandle(handle);
    return own_file(nullptr);
  }
  StdioFile file = own_file(_fdopen(descriptor, "rb"));
  // If _fdopen fails, the descriptor, and with it the handle, is still open and must be closed.
  if (!file) _close(descriptor);
  return file;
#else
  return own_file(std::fopen(path.c_str(), "rb"));
#endif
}

class FileSource final : public ByteSource {
 public:
  FileSource(StdioFile file, std::size_t buffer_bytes) : file_(std::move(file)), buffer_(buffer_bytes) {
    // The file is then read in chunks of the whole buffer.
    std::setvbuf(file_.get(), buffer_.data(), _IOFBF, buffer_.size());
  }

  // A short count means the end of the file or a read error, and callers treat both alike.
  std::size_t read(void* out, std::size_t count) override { return std::fread(out, 1, count, file_.get()); }

  std::int64_t seek(std::int64_t offset, int whence) override {
    return seek_file(file_.get(), offset, whence);
  }

 private:
  StdioFile file_;
  std::vector<char> buffer_;
};

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(ByteBuffer bytes) : bytes_(std::move(bytes)) {}

  std::size_t read(void* out, std::size_t count) override {
    // seek keeps position_ within 0 to size, so this subtraction cannot wrap. At the end, n is 0
    // and nothing is copied.
    const std::size_t n = std::min(count, bytes_.size() - position_);
    if (n > 0) std::memcpy(out, bytes_.data() + position_, n);
    position_ += n;
    return n;
  }

  std::int64_t seek(std::int64_t offset, int whence) override {
    const auto size = static_cast<std::int64_t>(bytes_.size());
    std::int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<std::int64_t>(position_);
    if (whence == SEEK_END) base = size;
    const std::int64_t target = base + offset;
    // The end itself is a valid target, where reads give 0. With 100 bytes, SEEK_END with -10
    // lands on 90, and -101 fails with the position unchanged.
    if (target < 0 || target > size) return -1;
    position_ = static_cast<std::size_t>(target);
    return target;
  }

 private:
  ByteBuffer bytes_;
  std::size_t position_ = 0;
};

// The first `end` bytes of another source.
class LimitedSource final : public ByteSource {
 public:
  LimitedSource(std::unique_ptr<ByteSource> source, std::int64_t end)
      : source_(std::move(source)), end_(end) {}

  std::size_t read(void* out, std::size_t count) override {
    // Caps every read at the limit. With end_ 1000 and position_ 990, a read of 4096 asks the
    // inner source for only 10 bytes.
    const auto left = static_cast<std::size_t>(std::max<std::int64_t>(0, end_ - position_));
    const std::size_t got = source_->read(out, std::min(count, left));
    position_ += static_cast<std::int64_t>(got);
    return got;
  }

  std::int64_t seek(std::int64_t offset, int whence) override {
    std::int64_t base = 0;
    if (whence == SEEK_CUR) base = position_;
    if (whence == SEEK_END) base = end_;
    const std::int64_t target = base + offset;
    // The position moves only when the inner source lands on the same offset, so the two never
    // drift apart.
    if (target < 0 || target > end_ || source_->seek(target, SEEK_SET) != target) return -1;
    position_ = target;
    return target;
  }

 private:
  std::unique_ptr<ByteSource> source_;
  std::int64_t end_;
  std::int64_t position_ = 0;
};

class StoppableSource final : public ByteSource {
 public:
  StoppableSource(std::unique_ptr<ByteSource> source, std::function<bool()> stopped)
      : source_(std::move(source)), stopped_(std::move(stopped)) {}

  std::size_t read(void* out, std::size_t count) override {
    // Once stopped, reads give 0, so the reader sees an early end of file. Seeks still go through.
    return stopped_() ? 0 : source_->read(out, count);
  }
  std::int64_t seek(std::int64_t offset, int whence) override { return source_->seek(offset, whence); }

 private:
  std::unique_ptr<ByteSource> source_;
  std::function<bool()> stopped_;
};

}  // namespace

std::unique_ptr<ByteSource> open_file_source(const std::string& path, std::size_t buffer_bytes) {
  const std::filesystem::path file = path_from_text(path);
  std::error_code error;
  // A directory or missing path gives null before any open is tried.
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  StdioFile opened = open_shared(file);
  if (!opened) return nullptr;
  return std::make_unique<FileSource>(std::move(opened), buffer_bytes);
}

std::unique_ptr<ByteSource> memory_source(ByteBuffer bytes) {
  return std::make_unique<MemorySource>(std::move(bytes));
}

std::unique_ptr<ByteSource> without_trailing_tags(std::unique_ptr<ByteSource> source) {
  ByteSource& whole = *source;
  const std::int64_t end =
      end_of_audio(whole.seek(0, SEEK_END), [&whole](std::int64_t offset, std::size_t count) {
        ByteBuffer bytes(count);
        // A failed seek or a short read gives fewer bytes, down to none, rather than an error.
        bytes.resize(whole.seek(offset, SEEK_SET) == offset ? whole.read(bytes.data(), count) : 0);
        return bytes;
      });
  // The limited view starts at offset 0, so the inner source is rewound first. If that fails, the
  // source is dropped.
  if (whole.seek(0, SEEK_SET) != 0) return nullptr;
  return std::make_unique<LimitedSource>(std::move(source), end);
}

std::unique_ptr<ByteSource> stoppable_source(std::unique_ptr<ByteSource> source,
                                             std::function<bool()> stopped) {
  // A null source stays null, so a failed open can be passed straight in.
  if (!source) return nullptr;
  return std::make_unique<StoppableSource>(std::move(source), std::move(stopped));
}

}  // namespace ringlark
