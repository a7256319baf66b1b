#include "support/test_process.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#endif

namespace ringlark::testing_support {

#ifdef _WIN32

// Windows keeps the user's folders in the registry, not in the environment: the Windows test
// runner gives the whole suite a Wine prefix of its own instead, and a test runs with the rights
// of that prefix's user.
TestProcess::TestProcess() = default;
TestProcess::~TestProcess() = default;

#else

namespace {

[[noreturn]] void fail(const char* what) {
  std::perror(what);
  std::exit(EXIT_FAILURE);
}

void leave_root() {
  if (geteuid() != 0) return;
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) fail("test set-up: no user \"nobody\" to run the tests as");
  // Groups first: once the user id is given up, they can no longer be changed.
  if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) {
    fail("test set-up: cannot run as \"nobody\"");
  }
}

void set(const char* variable, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  setenv(variable, folder.c_str(), 1);
}

}  // namespace

TestProcess::TestProcess() {
  leave_root();
  std::string pattern = (std::filesystem::temp_directory_path() / "ringlark-home-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) fail("test set-up: cannot make a home folder");
  home_ = pattern;  // mkdtemp makes it private (0700), as XDG_RUNTIME_DIR must be
  set("HOME", home_);
  set("XDG_CONFIG_HOME", home_ / ".config");
  set("XDG_DATA_HOME", home_ / ".local/share");
  set("XDG_STATE_HOME", home_ / ".local/state");
  set("XDG_CACHE_HOME", home_ / ".cache");
  set("XDG_RUNTIME_DIR", home_);
}

TestProcess::~TestProcess() {
  std::error_code ignored;
  std::filesystem::remove_all(home_, ignored);
}

#endif

}  // namespace ringlark::testing_support
