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

// Folders, pipes and devices have no size to ask for: they are read to learn it.
std::optional<std::uint64_t> regular_file_size(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return size;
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
  if (path.empty()) return {};
  const StdioFile in = open_for_reading(path_from_text(path));
  if (!in) return {};
  return read_to_end(in.get());
}

ByteBuffer read_file_part(std::string_view path, std::int32_t start, std::int32_t count) {
  if (path.empty()) return {};
  const std::filesystem::path file = path_from_text(path);
  const StdioFile in = open_for_reading(file);
  if (!in) return {};
  const std::optional<std::uint64_t> size = regular_file_size(file);
  if (!size) return middle(read_to_end(in.get()), start, count);

  // The same clamping as middle(), against the size instead of the bytes.
  const auto n = static_cast<std::int64_t>(*size);
  const std::int64_t begin = std::clamp<std::int64_t>(std::int64_t{start} - 1, 0, n);
  const std::int64_t taken = std::clamp<std::int64_t>(count, 0, n - begin);
  if (taken == 0) return {};
  if (seek_file(in.get(), begin, SEEK_SET) != begin) return {};
  ByteBuffer bytes(static_cast<std::size_t>(taken));
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in.get()));
  return bytes;
}

std::uint64_t readable_byte_count(std::string_view path) {
  if (path.empty()) return 0;
  const std::filesystem::path file = path_from_text(path);
  const StdioFile in = open_for_reading(file);
  if (!in) return 0;
  if (const std::optional<std::uint64_t> size = regular_file_size(file)) return *size;
  return read_to_end(in.get()).size();
}

}  // namespace ringlark
