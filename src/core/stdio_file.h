#pragma once

// A C stdio file that closes itself, and seeking in it past 2 GiB on every system.

#include <cstdint>
#include <cstdio>
#include <memory>

namespace ringlark {

using StdioFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Takes `file` (which may be null) into a StdioFile.
inline StdioFile own_file(std::FILE* file) { return StdioFile(file, &std::fclose); }

// Moves `offset` bytes from the start, the current place or the end (SEEK_SET, SEEK_CUR,
// SEEK_END); the new place from the start, or -1 when it cannot go there.
std::int64_t seek_file(std::FILE* file, std::int64_t offset, int whence);

}  // namespace ringlark
