#pragma once

#include <memory>
#include <optional>

#include "app/event_wiring.h"
#include "app/main_window.h"
#include "core/program_state.h"
#include "platform/controls.h"
#include "platform/preview_player.h"
#include "platform/ringtone_cutter.h"
#include "platform/song_player.h"

namespace ringlark {

// One run of the program, from the window's creation to the exit clean-up.
class Program {
 public:
  // `cutter` makes the ringtone, `sound_cutter` the sounds of moved marks.
  Program(std::unique_ptr<SongPlayer> song_player, std::unique_ptr<PreviewPlayer> preview_player,
          std::unique_ptr<RingtoneCutter> cutter, std::unique_ptr<RingtoneCutter> sound_cutter);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Builds the window hidden from its description, wires the events and raises created, whose
  // handler shows the window. False when the window cannot be built.
  bool create_window();

  // The message loop until the window is closed, then the shutdown: the window, its controls
  // and the song player go, the exit clean-up runs (once), and the preview player stops last.
  // Gives the exit code, 0.
  int run_until_closed();

  MainWindow* window() { return window_.get(); }
  Controls* controls() { return controls_ ? &*controls_ : nullptr; }
  ProgramState& state() { return state_; }
  int exit_cleanups_run() const { return exit_cleanups_run_; }

 private:
  void exit_cleanup();

  ProgramState state_;  // first, so it holds its start values before anything else exists
  std::unique_ptr<PreviewPlayer> preview_player_;
  std::unique_ptr<SongPlayer> song_player_;
  std::unique_ptr<MainWindow> window_;
  std::optional<Controls> controls_;
  std::optional<Context> context_;
  // Its results reach the controls and the state: it goes before them.
  std::unique_ptr<RingtoneCutter> cutter_;
  std::unique_ptr<RingtoneCutter> sound_cutter_;
  int exit_cleanups_run_ = 0;
};

}  // namespace ringlark
