#include "core/file_read.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <system_error>

#include "core/stdio_file.h"
#include "core/text.h"
#include "core/text_path.h"

#ifdef _WIN32
#include <share.h>
#endif

namespace ringlark {
namespace {

// Others may read the song meanwhile but not write it, so the bytes cannot change under the read.
// Only Windows has such a sharing rule; elsewhere the file is simply opened for reading.
StdioFile open_for_reading(const std::filesystem::path& path) {
#ifdef _WIN32
  return own_file(_wfsopen(path.c_str(), L"rb", _SH_DENYWR));
#else
  return own_file(std::fopen(path.c_str(), "rb"));
#endif
}

std::optional<std::uint64_t> regular_file_size(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return size;
}

// The file at `path` opened for reading, with its size, when it is a regular file.
struct OpenedFile {
  StdioFile file = own_file(nullptr);
  std::int64_t size = 0;
};

std::optional<OpenedFile> open_regular_file(std::string_view path) {
  if (path.empty()) return std::nullopt;
  const std::filesystem::path file = path_from_text(path);
  const std::optional<std::uint64_t> size = regular_file_size(file);
  if (!size) return std::nullopt;
  OpenedFile opened{open_for_reading(file), static_cast<std::int64_t>(*size)};
  if (!opened.file) return std::nullopt;
  return opened;
}

ByteBuffer read_to_end(std::FILE* file) {
  ByteBuffer bytes;
  std::array<std::uint8_t, 64 * 1024> chunk{};
  while (const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file)) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
  }
  return bytes;
}

}  // namespace

ByteBuffer read_whole_file(std::string_view path) {
  const std::optional<OpenedFile> opened = open_regular_file(path);
  return opened ? read_to_end(opened->file.get()) : ByteBuffer();
}

ByteBuffer read_file_part(std::string_view path, std::int32_t start, std::int32_t count) {
  // The same clamping as middle(), against the size instead of the bytes.
  const auto size = static_cast<std::int64_t>(readable_byte_count(path));
  const std::int64_t begin = std::clamp<std::int64_t>(std::int64_t{start} - 1, 0, size);
  return read_file_bytes(path, begin, std::clamp<std::int64_t>(count, 0, size - begin));
}

ByteBuffer read_file_bytes(std::string_view path, std::int64_t offset, std::int64_t count, std::size_t room) {
  const std::optional<OpenedFile> opened = open_regular_file(path);
  if (!opened || offset < 0 || offset >= opened->size || count <= 0) return {};
  if (seek_file(opened->file.get(), offset, SEEK_SET) != offset) return {};
  ByteBuffer bytes(room + static_cast<std::size_t>(std::min(count, opened->size - offset)));
  const std::size_t got = std::fread(bytes.data() + room, 1, bytes.size() - room, opened->file.get());
  if (got == 0) return {};
  bytes.resize(room + got);
  return bytes;
}

std::uint64_t readable_byte_count(std::string_view path) {
  const std::optional<OpenedFile> opened = open_regular_file(path);
  return opened ? static_cast<std::uint64_t>(opened->size) : 0;
}

bool is_regular_file(std::string_view path) {
  return !path.empty() && regular_file_size(path_from_text(path)).has_value();
}

}  // namespace ringlark
