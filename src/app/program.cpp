#include "app/program.h"

#include <QEventLoop>

#include "app/control_factory.h"
#include "app/window_description.h"

namespace ringlark {

Program::Program(std::unique_ptr<SongPlayer> song_player, std::unique_ptr<PreviewPlayer> preview_player,
                 std::unique_ptr<RingtoneCutter> cutter, std::unique_ptr<RingtoneCutter> sound_cutter)
    : preview_player_(std::move(preview_player)),
      song_player_(std::move(song_player)),
      cutter_(std::move(cutter)),
      sound_cutter_(std::move(sound_cutter)) {}

Program::~Program() = default;

bool Program::create_window() {
  window_ = create_main_window(window_description());
  if (!window_) return false;
  std::optional<Controls> found = find_controls(*window_, *song_player_);
  if (!found) return false;
  controls_.emplace(*found);
  context_.emplace(Context{*window_, *controls_, state_, *preview_player_, *cutter_, *sound_cutter_});
  if (!wire_events(event_wiring(), *context_).empty()) return false;
  window_->raise_created();
  // The description marks the window as shown; the created handler has shown it already.
  window_->show();
  return true;
}

int Program::run_until_closed() {
  if (window_ && window_->isVisible()) {
    QEventLoop loop;
    QObject::connect(window_.get(), &MainWindow::closed, &loop, &QEventLoop::quit);
    loop.exec();
  }
  // No cut reaches the controls once they are gone; destroying the window stops its timers; the
  // song player then closes its file.
  cutter_.reset();
  sound_cutter_.reset();
  context_.reset();
  controls_.reset();
  window_.reset();
  song_player_.reset();
  exit_cleanup();
  // The platform's own clean-up: a preview still sounding stops and its threads end.
  if (preview_player_) preview_player_->stop();
  preview_player_.reset();
  return 0;
}

void Program::exit_cleanup() {
  if (exit_cleanups_run_ > 0) return;
  ++exit_cleanups_run_;
  ByteBuffer().swap(state_.ringtone_data);
}

}  // namespace ringlark
