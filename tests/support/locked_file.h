#pragma once

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <filesystem>
#include <system_error>
#endif

#include "core/text_path.h"

namespace ringlark::testing_support {

// Makes a file that exists impossible to read or to replace, as long as the object lives.
#ifdef _WIN32
// Windows: another program holds it open without sharing it.
class LockedFile {
 public:
  explicit LockedFile(const std::string& path)
      : held_(
            CreateFileW(path_from_text(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~LockedFile() {
    if (held_ != INVALID_HANDLE_VALUE) CloseHandle(held_);
  }
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

 private:
  HANDLE held_;
};
#else
// Elsewhere: it has no permissions (the tests never run as root) until they come back at the end.
class LockedFile {
 public:
  explicit LockedFile(const std::string& path)
      : path_(path_from_text(path)), permissions_(std::filesystem::status(path_).permissions()) {
    std::filesystem::permissions(path_, std::filesystem::perms::none);
  }
  ~LockedFile() {
    std::error_code ignored;
    std::filesystem::permissions(path_, permissions_, ignored);
  }
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

 private:
  std::filesystem::path path_;
  std::filesystem::perms permissions_;
};
#endif

}  // namespace ringlark::testing_support
