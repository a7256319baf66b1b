#include "support/test_process.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace ringlark::testing_support {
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

}  // namespace ringlark::testing_support
