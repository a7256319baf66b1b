#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/byte_buffer.h"

namespace ringlark {

// The bytes that a decoder reads: a file through a buffer of its own, so that libmpg123's small
// reads (a frame header, then its body) cost no system call each, or bytes in memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;

  virtual std::size_t read(void* out, std::size_t count) = 0;
  // Moves `offset` bytes from the start, the current place or the end (SEEK_SET, SEEK_CUR,
  // SEEK_END); the new place from the start, or -1 when it cannot go there.
  virtual std::int64_t seek(std::int64_t offset, int whence) = 0;
};

// nullptr when `path` (UTF-8) is not a regular file that opens for reading: libmpg123 would open
// a folder, and would block on a named pipe.
std::unique_ptr<ByteSource> open_file_source(const std::string& path, std::size_t buffer_bytes);
std::unique_ptr<ByteSource> memory_source(ByteBuffer bytes);

// `source` without the tags at its end (core/trailing_tags.h): it ends where the audio does, so
// that a decoder neither plays a tag's bytes nor counts them as frames, and a last frame cut short
// in the file ends there. The source is read from its start again.
std::unique_ptr<ByteSource> without_trailing_tags(std::unique_ptr<ByteSource> source);

// `source` as long as `stopped` does not hold, then no more bytes: libmpg123 takes that for the
// end of the stream, so that a scan or a measurement that is no longer wanted ends at its next
// read. `stopped` is asked on every read, from the reading thread.
std::unique_ptr<ByteSource> stoppable_source(std::unique_ptr<ByteSource> source,
                                             std::function<bool()> stopped);

}  // namespace ringlark
