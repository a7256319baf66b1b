#pragma once

// Reading the source song. Only regular files are read: a folder, a named pipe or a device gives
// the empty buffer (a pipe could block for ever, a device never end), as do an empty path, a file
// that cannot be opened for reading and an empty file; a read that ends early yields the bytes
// read. While a file is read, others may not write it (Windows).

#include <cstdint>
#include <string_view>

#include "core/byte_buffer.h"

namespace ringlark {

ByteBuffer read_whole_file(std::string_view path);

// middle(read_whole_file(path), start, count), reading only those bytes.
ByteBuffer read_file_part(std::string_view path, std::int32_t start, std::int32_t count);

// The `count` bytes from the 0-based `offset`, fewer where the file ends, behind `room` bytes of
// zeros that the caller fills in (nothing at all when nothing was read).
ByteBuffer read_file_bytes(std::string_view path, std::int64_t offset, std::int64_t count,
                           std::size_t room = 0);

// read_whole_file(path).size(), without reading the bytes.
std::uint64_t readable_byte_count(std::string_view path);

// Whether `path` names a regular file (following links), which these functions would read.
bool is_regular_file(std::string_view path);

}  // namespace ringlark
