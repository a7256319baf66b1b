/*
 * Tests start-up: the check for a missing display, the reset of the floating-point environment,
 * how the built program ends when no display exists, and run() started in-process with various
 * arguments and language settings. For the in-process test, every new QApplication gets a
 * pre-routine. Once the event loop runs, it records what the main window shows into the global
 * FirstLook and closes the window, so run() returns. The global pointer is set only around each
 * run() call.
 */
#include "app/startup.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTimer>

#include <cfenv>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/edit_box.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace ringlark {
namespace {

TEST(Startup, KnowsWhenThereIsNoDisplay) {
  struct Case {
    const char* platform;
    const char* display;
    const char* wayland;
    bool missing;
  };
  // Each row gives QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY. Empty strings count as unset, an
  // X11 request needs DISPLAY even when a Wayland socket is named, and offscreen or wayland needs
  // neither.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, true},    {"", "", "", true},
      {nullptr, ":0", nullptr, false},      {nullptr, nullptr, "wayland-0", false},
      {"xcb", nullptr, "wayland-0", true},  {"xcb", "", nullptr, true},
      {"xcb", ":1", nullptr, false},        {"offscreen", nullptr, nullptr, false},
      {"wayland", nullptr, nullptr, false},  // Qt itself finds out, and is caught then
  };
  for (const Case& c : cases) {
    // A non-empty reason means the display is missing; the wording itself is not compared here.
    const std::string reason = missing_display_reason({c.platform, c.display, c.wayland});
#ifdef _WIN32
    EXPECT_EQ(reason, "") << "Windows always has its desktop";
#else
    EXPECT_EQ(!reason.empty(), c.missing)
        << (c.platform ? c.platform : "(unset)") << " " << (c.display ? c.display : "(unset)");
#endif
  }
}

TEST(Startup, ResetsTheFloatingPointUnit) {
  // A non-default rounding mode is set first, so the reset is seen to bring it back to
  // round-to-nearest.
  std::fesetround(FE_UPWARD);
  reset_floating_point();
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  // volatile keeps the compiler from folding 1/0 at compile time, so the division happens at run
  // time and raises the flag.
  volatile double zero = 0.0;
  volatile double quotient = 1.0 / zero;  // masked: a flag and infinity, no trap
  EXPECT_TRUE(std::fetestexcept(FE_DIVBYZERO));
  EXPECT_GT(quotient, 1e308);
}

#ifndef _WIN32  // Windows always has its desktop
// The built program, run without a display: one line on stderr and the exit code -1 (255).
TEST(Startup, WithoutADisplayTheProgramEndsWithMinusOne) {
  struct Case {
    const char* what;
    const char* platform;  // null: unset
    const char* display;
  };
  const Case cases[] = {
      {"X11 asked, DISPLAY unset", "xcb", nullptr},
      {"X11 asked, DISPLAY empty", "xcb", ""},
      {"nothing asked, no display at all", nullptr, nullptr},
      {"a display that does not answer", "xcb", ":4321"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The inherited environment may name a working display, so all three variables are cleared
    // before the case's own are set.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(name);
    if (c.platform) environment.insert("QT_QPA_PLATFORM", c.platform);
    if (c.display) environment.insert("DISPLAY", c.display);
    // Gives Qt a runtime folder in the child's environment, so its stderr is expected to carry
    // only the program's own line.
    environment.insert("XDG_RUNTIME_DIR", QDir::tempPath());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(RINGLARK_EXECUTABLE, {});
    // Thirty seconds in milliseconds; a child that hangs on an unanswering display fails here
    // instead of blocking the suite.
    ASSERT_TRUE(program.waitForFinished(30'000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no crash";
    // An exit code of -1 reaches the parent as its low eight bits, 255.
    EXPECT_EQ(program.exitCode(), 255);
    const QStringList lines =
        QString::fromUtf8(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines.first().startsWith("ringlark: cannot create the window: "))
        << lines.first().toStdString();
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
  }
}
#endif

// What the window showed when the program, started in-process by run(), had come up.
struct FirstLook {
  std::string source_box;
  std::string title;
  Qt::LayoutDirection direction = Qt::LeftToRight;
  // Stays false unless a visible main window was found, so a run that never showed one fails the
  // ASSERT below.
  bool seen = false;
};
// Points at the current case's record only while run() executes; when null, the pre-routine skips
// every window.
FirstLook* first_look = nullptr;

// Called by every QApplication as it is made: once the program's loop runs, look and close.
void look_then_close() {
  // A zero-time single shot fires once the application's event loop is running, after start-up has
  // built the window.
  QTimer::singleShot(0, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* window = qobject_cast<MainWindow*>(widget);
      if (window == nullptr || !window->isVisible() || first_look == nullptr) continue;
      first_look->source_box = window->findChild<EditBox*>("编辑框1")->text();
      first_look->title = window->windowTitle().toStdString();
      first_look->direction = QApplication::layoutDirection();
      first_look->seen = true;
      // With Qt's default of quitting when the last window closes, this ends the loop so that
      // run() returns.
      window->close();
    }
  });
}

using testing_support::ScopedEnv;

TEST(Startup, TheOneArgumentIsTheSongAndNothingElseChangesTheProgram) {
  // Registered once; every QApplication constructed afterwards, here one per run() call, invokes
  // it.
  qAddPreRoutine(look_then_close);
  const testing_support::TempDir start;
#ifdef _WIN32
  const std::string absolute_song = "C:\\music\\a.mp3";
#else
  const std::string absolute_song = "/music/a.mp3";
#endif
  struct Case {
    std::vector<const char*> arguments;
    const char* language;
    std::string source_box;
    const char* title;
  };
  // A lone positional argument becomes the song, made absolute against the working folder, and
  // even "-reverse" alone is taken as a file name. Qt options such as -qwindowtitle, -style and
  // -reverse leave the box empty and never change the title or the left-to-right direction.
  const Case cases[] = {
      {{}, nullptr, "", "Ringlark - Veltrano荣誉出品"},
      {{"歌 \"live\".mp3"}, nullptr, start.path("歌 \"live\".mp3"), "Ringlark - Veltrano荣誉出品"},
      {{absolute_song.c_str()}, "en_GB:en", absolute_song, "Ringlark - by Veltrano"},
      {{"-reverse"}, nullptr, start.path("-reverse"), "Ringlark - Veltrano荣誉出品"},
      {{"-qwindowtitle", "x"}, nullptr, "", "Ringlark - Veltrano荣誉出品"},
      {{"-style", "fusion", "-reverse"}, "en", "", "Ringlark - by Veltrano"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
    const ScopedEnv language("LANGUAGE", c.language);
    const ScopedEnv lang("LANG", "C.UTF-8");
    // Relative song names are resolved against this folder, as the expected start.path values
    // show.
    std::filesystem::current_path(start.path());
    std::vector<char*> argv{const_cast<char*>("ringlark")};
    for (const char* argument : c.arguments) argv.push_back(const_cast<char*>(argument));
    // argv ends with a null as a C main receives it, and argc below leaves that null out.
    argv.push_back(nullptr);
    FirstLook look;
    first_look = &look;
    // Zero is expected because the pre-routine closed the window normally.
    EXPECT_EQ(run(static_cast<int>(argv.size() - 1), argv.data()), 0);
    first_look = nullptr;
    ASSERT_TRUE(look.seen);
    EXPECT_EQ(look.source_box, c.source_box);
    EXPECT_EQ(look.title, c.title);
    EXPECT_EQ(look.direction, Qt::LeftToRight);
  }
}

}  // namespace
}  // namespace ringlark
