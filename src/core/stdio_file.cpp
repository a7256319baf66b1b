/*
 * Seeks with each platform's 64-bit stdio call, then reports the new place through the matching
 * tell.
 */
#include "core/stdio_file.h"

namespace ringlark {

std::int64_t seek_file(std::FILE* file, std::int64_t offset, int whence) {
#ifdef _WIN32
  if (_fseeki64(file, offset, whence) != 0) return -1;
  return _ftelli64(file);
#else
  if (fseeko(file, offset, whence) != 0) return -1;
  return ftello(file);
#endif
}

}  // namespace ringlark
