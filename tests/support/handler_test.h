#pragma once

#include <gtest/gtest.h>

#include "core/program_state.h"
#include "support/numbered_song.h"
#include "support/scripted_cutter.h"
#include "support/standalone_controls.h"
#include "support/temp_dir.h"

namespace ringlark::testing_support {

// What a handler runs against in a test: real controls, a scripted song player, the program
// state at its start values and a folder of its own.
class HandlerTest : public ::testing::Test {
 protected:
  StandaloneControls ui;
  Controls& controls = ui.controls;
  ScriptedSongPlayer& player = ui.player;
  ProgramState state;
  ScriptedCutter cutter;
  TempDir dir;

  // The state and the controls as Play leaves them once `song` is open and its frames known.
  void as_after_play(const NumberedSong& song) {
    state.source_frames = song.frames;
    state.played_path = song.path;
    state.source_size = static_cast<double>(song.bytes.size());
    player.length = NumberedSong::length_ms;
    controls.编辑框1.set_text(song.path);
    controls.滑块条1.set_maximum(10);
  }
};

}  // namespace ringlark::testing_support
