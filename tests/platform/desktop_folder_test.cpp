/*
 * Tests desktop_folder on a fresh home: the fixture points HOME at an empty temporary folder,
 * unsets XDG_CONFIG_HOME, and puts both back afterwards. The folder must be the home's Desktop
 * with a trailing separator and must not be created. On Windows it is compared with the shell's
 * desktop directory instead.
 */
#include "platform/desktop_folder.h"

#include <gtest/gtest.h>
#include <QDir>

#include <filesystem>

#ifdef _WIN32
#include <shlobj.h>
#endif

#include "support/temp_dir.h"

namespace ringlark {
namespace {

// Points HOME (and so the desktop) at a fresh folder for one test.
class FreshHome : public ::testing::Test {
 protected:
  // Saves both variables first; XDG_CONFIG_HOME is put back only if it held a value before.
  FreshHome() : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("HOME", QByteArray::fromStdString(dir.path().string()));
    // With no config folder override, the desktop location follows HOME alone.
    qunsetenv("XDG_CONFIG_HOME");
  }
  ~FreshHome() override {
    qputenv("HOME", home_);
    if (!config_.isNull()) qputenv("XDG_CONFIG_HOME", config_);
  }

  testing_support::TempDir dir;

 private:
  QByteArray home_;
  QByteArray config_;
};

TEST_F(FreshHome, TheDesktopFolderEndsInASeparatorAndIsNeverCreated) {
  const std::string folder = desktop_folder();
#ifndef _WIN32  // Windows' desktop does not follow HOME: the test below
  EXPECT_EQ(folder, dir.path().string() + "/Desktop/");
#endif
  EXPECT_EQ(folder.back(), QDir::separator().toLatin1());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "Desktop"));
}

#ifdef _WIN32
TEST(DesktopFolder, IsTheUsersDesktopDirectory) {
  wchar_t path[MAX_PATH];
  // The shell gives the path without a trailing backslash, so the expected value appends one.
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
  EXPECT_EQ(QString::fromStdString(desktop_folder()), QString::fromWCharArray(path) + u'\\');
}
#endif

}  // namespace
}  // namespace ringlark
