#pragma once

// The 26 controls built on their own, without the window's layout, with a scripted song player:
// enough for a handler to run against real widgets.

#include <QWidget>

#include "platform/controls.h"
#include "support/scripted_song_player.h"

namespace ringlark::testing_support {

struct StandaloneControls {
  StandaloneControls() : StandaloneControls(nullptr) {}
  // The controls around another song player, such as the real one.
  explicit StandaloneControls(SongPlayer& given) : StandaloneControls(&given) {}

  QWidget window;  // owns every control but the player
  ScriptedSongPlayer player;
  SongPlayer& song_player;  // `player` unless another one was given

 private:
  template <class Control>
  struct Kind {};
  template <class Control>
  Control& make(Kind<Control> /*kind*/) {
    return *new Control(&window);
  }
  SongPlayer& make(Kind<SongPlayer> /*kind*/) { return song_player; }

 public:
#define RINGLARK_MAKE_CONTROL(name, type, ...) make(Kind<type>{}),
  Controls controls{RINGLARK_WINDOW_CONTROLS(RINGLARK_MAKE_CONTROL)};
#undef RINGLARK_MAKE_CONTROL

 private:
  explicit StandaloneControls(SongPlayer* given) : song_player(given ? *given : player) {
    controls.按钮3.set_caption("暂停播放");
  }
};

}  // namespace ringlark::testing_support
