#pragma once

#include <string>

#include "core/byte_buffer.h"
#include "core/result.h"

namespace ringlark {

// Why a file was not written.
enum class WriteError {
  no_file_name,
  folder_gone,
  read_only_file,
  in_use,  // another program holds the file
  disk_full,
  no_permission,
  read_only_place,
  name_too_long,
  name_of_a_folder,
  too_big,
  device_error,
  other,  // the system's own words tell
};

struct WriteFailure {
  WriteError error = WriteError::other;
  std::string system_text;  // the system's own words, for `other`
};

// Writes `bytes` to a temporary file beside `path` and then moves it over `path`, so the target
// is either replaced whole or left as it was.
Result<void, WriteFailure> write_file_atomically(const std::string& path, const ByteBuffer& bytes);

// The reason for a system error (errno) that stops a write; `other` for one without plain words.
[[nodiscard]] WriteError write_error_of(int system_error);

// The reason in plain words: a full disk, no permission, a read-only place, a folder that is gone...
[[nodiscard]] std::string write_failure_text(const WriteFailure& failure);

}  // namespace ringlark
