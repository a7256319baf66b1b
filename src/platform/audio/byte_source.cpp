#include "platform/audio/byte_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "core/text_path.h"

namespace ringlark {
namespace {

std::ios::seekdir direction(int whence) {
  if (whence == SEEK_CUR) return std::ios::cur;
  if (whence == SEEK_END) return std::ios::end;
  return std::ios::beg;
}

class FileSource final : public ByteSource {
 public:
  explicit FileSource(std::size_t buffer_bytes) : buffer_(buffer_bytes) {
    // Set before opening: the file is then read in chunks of the whole buffer.
    file_.pubsetbuf(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  }

  bool open(const std::filesystem::path& path) { return file_.open(path, std::ios::in | std::ios::binary); }

  std::size_t read(void* out, std::size_t count) override {
    return static_cast<std::size_t>(
        file_.sgetn(static_cast<char*>(out), static_cast<std::streamsize>(count)));
  }

  std::int64_t seek(std::int64_t offset, int whence) override {
    const std::streampos place = file_.pubseekoff(offset, direction(whence), std::ios::in);
    return place == std::streampos(-1) ? -1 : static_cast<std::int64_t>(place);
  }

 private:
  std::vector<char> buffer_;
  std::filebuf file_;
};

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(ByteBuffer bytes) : bytes_(std::move(bytes)) {}

  std::size_t read(void* out, std::size_t count) override {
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
    if (target < 0 || target > size) return -1;
    position_ = static_cast<std::size_t>(target);
    return target;
  }

 private:
  ByteBuffer bytes_;
  std::size_t position_ = 0;
};

}  // namespace

std::unique_ptr<ByteSource> open_file_source(const std::string& path, std::size_t buffer_bytes) {
  const std::filesystem::path file = path_from_text(path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  auto source = std::make_unique<FileSource>(buffer_bytes);
  if (!source->open(file)) return nullptr;
  return source;
}

std::unique_ptr<ByteSource> memory_source(ByteBuffer bytes) {
  return std::make_unique<MemorySource>(std::move(bytes));
}

}  // namespace ringlark
