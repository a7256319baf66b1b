#include "app/startup.h"

#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QDir>

#ifdef _WIN32
#include <windows.h>
#endif

#include "app/command_line.h"
#include "app/environment_variable.h"
#include "app/players.h"
#include "app/program.h"
#include "app/song_given.h"
#include "app/translations.h"
#include "app/ui_language.h"
#include "core/text_path.h"
#include "platform/gui_thread.h"

namespace ringlark {
namespace {

void report_no_window(const std::string& reason) {
  std::fprintf(stderr, "ringlark: cannot create the window: %s\n", reason.c_str());
  std::fflush(stderr);
}

// Qt's messages while it connects to the display. Kept back, so that a failure prints one
// line of ours instead of Qt's several and its abort.
struct HeldMessage {
  QtMsgType type;
  QString text;
};
std::vector<HeldMessage>* held_messages = nullptr;

std::string first_line(const QString& text) { return text.section(u'\n', 0, 0).trimmed().toStdString(); }

void hold_or_fail(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text) {
  if (type != QtFatalMsg) {
    held_messages->push_back({type, text});
    return;
  }
  // Qt calls abort() after a fatal message; leaving first keeps the process from crashing.
  // The reason Qt gave before giving up names the display; its fatal text is the fallback.
  std::string reason = first_line(text);
  for (const HeldMessage& message : *held_messages) {
    if (message.type == QtWarningMsg || message.type == QtCriticalMsg) {
      reason = first_line(message.text);
      break;
    }
  }
  report_no_window(reason);
  std::_Exit(window_failed_exit_code);
}

class HoldQtMessages {
 public:
  HoldQtMessages() : previous_(qInstallMessageHandler(hold_or_fail)) { held_messages = &messages_; }
  ~HoldQtMessages() {
    qInstallMessageHandler(previous_);
    held_messages = nullptr;
    const QMessageLogContext no_context;
    for (const HeldMessage& message : messages_) previous_(message.type, no_context, message.text);
  }
  HoldQtMessages(const HoldQtMessages&) = delete;
  HoldQtMessages& operator=(const HoldQtMessages&) = delete;

 private:
  QtMessageHandler previous_;
  std::vector<HeldMessage> messages_;
};

// The folder the program was started from, or the empty text when it is gone.
std::string start_directory() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string() : text_from_path(folder);
}

DisplayEnvironment environment() {
  return {std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")};
}

// Under Wine, Qt's native font engine gets the metrics of the fonts Wine stands in for Windows'
// own wrong and draws the song box's text above the box, out of sight; Qt's FreeType engine
// measures them right. Real Windows keeps the native engine.
void use_measuring_font_engine_under_wine() {
#ifdef _WIN32
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const bool wine = ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  if (wine && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
  }
#endif
}

}  // namespace

std::string missing_display_reason(const DisplayEnvironment& environment) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  const std::string_view platform = is_set(environment.qpa_platform) ? environment.qpa_platform : "";
  if (platform.empty() && !is_set(environment.display) && !is_set(environment.wayland_display)) {
    return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  }
  if (platform == "xcb" && !is_set(environment.display)) return "no X display (DISPLAY is not set)";
#else
  static_cast<void>(environment);
#endif
  return {};
}

void reset_floating_point() {
  std::fenv_t previous;
  std::feholdexcept(&previous);
  std::fesetround(FE_TONEAREST);
}

int run(int argc, char** argv) {
  // Read before the current directory changes to the program's folder.
  const SongArgument song = song_argument(
      std::span<const char* const>(argv, static_cast<std::size_t>(argc)).subspan(argc > 0 ? 1 : 0),
      start_directory());
  if (!song.warning.empty()) std::fprintf(stderr, "%s\n", song.warning.c_str());
  if (const std::string reason = missing_display_reason(environment()); !reason.empty()) {
    report_no_window(reason);
    return window_failed_exit_code;
  }
  use_measuring_font_engine_under_wine();
  // Qt sees the program's name only: its own options (-style, -reverse, -qwindowtitle...) would
  // change the program from the command line. QApplication keeps both by reference.
  char program_name[] = "ringlark";
  char* qt_argv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : program_name, nullptr};
  int qt_argc = 1;
  std::optional<QApplication> application;
  {
    const HoldQtMessages hold;
    application.emplace(qt_argc, qt_argv);
  }
  install_translations(*application, ui_language_from_environment());
  QDir::setCurrent(QCoreApplication::applicationDirPath());
  reset_floating_point();
  // The engine outlives the program, whose shutdown ends both players.
  AudioEngine audio_engine;
  Program program(make_song_player(audio_engine), make_preview_player(audio_engine),
                  std::make_unique<BackgroundCutter>(&post_to_gui_thread),
                  std::make_unique<BackgroundCutter>(&post_to_gui_thread));
  if (!program.create_window()) {
    report_no_window("the window description does not match the controls");
    return window_failed_exit_code;
  }
  if (!song.path.empty()) take_song_path(*program.controls(), song.path);
  return program.run_until_closed();
}

}  // namespace ringlark
