/*
 * Reads the source song's bytes from regular files only. open_regular_file checks the path's type
 * and size through std::filesystem, then opens the file. Each public function starts from it and
 * takes its bytes through read_to_end or read_range, or, for readable_byte_count, only its size.
 */
#include "core/file_read.h"

#include <algorithm>
#include <array>
#include <cstdio>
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

Result<std::uint64_t, ReadError> regular_file_size(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // not_found is tested before the error code because status sets the error for a missing file
  // too; testing the error first would report such a file as unreadable.
  if (status.type() == std::filesystem::file_type::not_found) return failure(ReadError::not_found);
  if (error) return failure(ReadError::unreadable);
  if (!std::filesystem::is_regular_file(status)) return failure(ReadError::not_a_regular_file);
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return failure(ReadError::unreadable);
  return size;
}

// The file at `path` opened for reading, with its size, when it is a regular file.
struct OpenedFile {
  StdioFile file = own_file(nullptr);
  std::int64_t size = 0;
};

Result<OpenedFile, ReadError> open_regular_file(std::string_view path) {
  // An empty path names no file, so it is reported as not_found without asking the file system.
  if (path.empty()) return failure(ReadError::not_found);
  const std::filesystem::path file = path_from_text(path);
  const Result<std::uint64_t, ReadError> size = regular_file_size(file);
  if (!size) return failure(size.error());
  // The size recorded here caps every later ranged read of this opened file.
  OpenedFile opened{open_for_reading(file), static_cast<std::int64_t>(size.value())};
  if (!opened.file) return failure(ReadError::unreadable);
  return opened;
}

ByteBuffer read_to_end(std::FILE* file) {
  ByteBuffer bytes;
  std::array<std::uint8_t, 64 * 1024> chunk{};
  // fread gives 0 at the end or on an error, which ends the loop and keeps what was gathered. A
  // 150 KiB file arrives as chunks of 64, 64 and 22 KiB.
  while (const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file)) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
  }
  return bytes;
}

// The `count` bytes from `offset` of an opened file, behind `room` bytes of zeros.
ReadResult read_range(const OpenedFile& opened, std::int64_t offset, std::int64_t count, std::size_t room) {
  std::FILE* const file = opened.file.get();
  // An offset at or past the end, or a count of zero or less, gives the empty buffer, not an
  // error. Offset 10 of a 10-byte file is one such case.
  if (offset < 0 || offset >= opened.size || count <= 0) return ByteBuffer();
  if (seek_file(file, offset, SEEK_SET) != offset) return failure(ReadError::unreadable);
  // The count is cut to the bytes left. Offset 8 with count 5 in a 10-byte file allocates room + 2
  // bytes, whose room leading bytes start as zeros.
  ByteBuffer bytes(room + static_cast<std::size_t>(std::min(count, opened.size - offset)));
  const std::size_t got = std::fread(bytes.data() + room, 1, bytes.size() - room, file);
  // Reading nothing where the size promised bytes is a failure. A shorter read is trimmed by the
  // resize below.
  if (got == 0) return failure(ReadError::unreadable);
  bytes.resize(room + got);
  return bytes;
}

}  // namespace

ReadResult read_whole_file(std::string_view path) {
  Result<OpenedFile, ReadError> opened = open_regular_file(path);
  if (!opened) return failure(opened.error());
  return read_to_end(opened.value().file.get());
}

ReadResult read_file_part(std::string_view path, std::int32_t start, std::int32_t count) {
  Result<OpenedFile, ReadError> opened = open_regular_file(path);
  if (!opened) return failure(opened.error());
  const MiddleRange range = middle_range(opened.value().size, start, count);
  return read_range(opened.value(), range.offset, range.count, 0);
}

ReadResult read_file_bytes(std::string_view path, std::int64_t offset, std::int64_t count, std::size_t room) {
  Result<OpenedFile, ReadError> opened = open_regular_file(path);
  if (!opened) return failure(opened.error());
  return read_range(opened.value(), offset, count, room);
}

Result<std::uint64_t, ReadError> readable_byte_count(std::string_view path) {
  const Result<OpenedFile, ReadError> opened = open_regular_file(path);
  if (!opened) return failure(opened.error());
  return static_cast<std::uint64_t>(opened.value().size);
}

}  // namespace ringlark
