#pragma once

#include <filesystem>

namespace ringlark::testing_support {

// What every test process runs in, set up before any test: never root, so that the tests of
// unreadable and read-only files mean something also where the suite is started as root (CI);
// and a HOME and XDG folders of its own, removed at the end, so the suite never writes the
// user's settings.
class TestProcess {
 public:
  TestProcess();
  ~TestProcess();
  TestProcess(const TestProcess&) = delete;
  TestProcess& operator=(const TestProcess&) = delete;

 private:
  std::filesystem::path home_;
};

}  // namespace ringlark::testing_support
