#include "platform/audio/mpg123_source.h"

#include <mpg123.h>

#include <cstdint>

#include "platform/audio/byte_source.h"

namespace ringlark {
namespace {

// An exception must not pass through libmpg123's C frames: it becomes the read error it means.
mpg123_ssize_t read_source(void* source, void* out, std::size_t count) noexcept {
  try {
    return static_cast<mpg123_ssize_t>(static_cast<ByteSource*>(source)->read(out, count));
  } catch (...) {
    return -1;
  }
}

off_t seek_source(void* source, off_t offset, int whence) noexcept {
  try {
    return static_cast<off_t>(static_cast<ByteSource*>(source)->seek(offset, whence));
  } catch (...) {
    return -1;
  }
}

// libmpg123 before 1.27 needs this once before the first handle; later versions ignore it.
bool library_ready() {
  static const bool ready = mpg123_init() == MPG123_OK;
  return ready;
}

}  // namespace

mpg123_handle* new_mpg123_handle() {
  if (!library_ready()) return nullptr;
  int error = MPG123_OK;
  return mpg123_new(nullptr, &error);
}

bool open_on_source(mpg123_handle* handle, ByteSource& source) {
  return mpg123_replace_reader_handle(handle, &read_source, &seek_source, nullptr) == MPG123_OK &&
         mpg123_open_handle(handle, &source) == MPG123_OK;
}

}  // namespace ringlark
