#pragma once

// Reading the source song. Only regular files are read: a folder, a named pipe or a device is
// refused (a pipe could block for ever, a device never end), as are an empty path and a file that
// cannot be opened for reading. An empty file reads as the empty buffer; a read that ends early
// yields the bytes read. While a file is read, others may not write it (Windows).

#include <cstdint>
#include <string_view>

#include "core/byte_buffer.h"
#include "core/result.h"

namespace ringlark {

// Why a file gives no bytes, in the terms that the messages use.
enum class ReadError {
  not_found,           // no such file (or an empty path)
  not_a_regular_file,  // a folder, a pipe, a device
  unreadable,          // it exists but cannot be opened or read
};

using ReadResult = Result<ByteBuffer, ReadError>;

ReadResult read_whole_file(std::string_view path);

// middle(read_whole_file(path), start, count), reading only those bytes.
ReadResult read_file_part(std::string_view path, std::int32_t start, std::int32_t count);

// The `count` bytes from the 0-based `offset`, fewer where the file ends, behind `room` bytes of
// zeros that the caller fills in (nothing at all when nothing was read).
ReadResult read_file_bytes(std::string_view path, std::int64_t offset, std::int64_t count,
                           std::size_t room = 0);

// The size of the file that read_whole_file(path) would read, without reading it.
Result<std::uint64_t, ReadError> readable_byte_count(std::string_view path);

}  // namespace ringlark
