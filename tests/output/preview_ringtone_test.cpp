/*
 * Checks that preview_ringtone plays the cut in state.ringtone_data from memory when there is one,
 * and otherwise plays a desktop file named after the song in 编辑框1. ScriptedPreviewPlayer logs each
 * request as a string, so the tests compare that log.
 */
#include "output/preview_ringtone.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/desktop_folder.h"
#include "support/handler_test.h"
#include "support/scripted_preview_player.h"
#include "support/temp_dir.h"

namespace ringlark {
namespace {

using Calls = std::vector<std::string>;

using PreviewRingtone = testing_support::HandlerTest;

// Each click is a new request, which the preview player starts from the beginning.
TEST_F(PreviewRingtone, EachClickPlaysTheCutFromMemoryOnce) {
  testing_support::ScriptedPreviewPlayer preview;
  // A non-empty ringtone_data is the cut; the player logs its size, so 417 bytes gives "bytes 417
  // x1".
  state.ringtone_data = ByteBuffer(417, 0);
  preview_ringtone(controls, state, preview);
  EXPECT_EQ(preview.calls, Calls{"bytes 417 x1"});
  preview_ringtone(controls, state, preview);
  EXPECT_EQ(preview.calls, (Calls{"bytes 417 x1", "bytes 417 x1"}));
}

TEST_F(PreviewRingtone, WithoutACutPlaysTheDesktopFileNamedAfterTheSong) {
  const std::string desktop = desktop_folder();
  // "/music/song.mp3" gives "song_sh.mp3", while a source with no extension, and an empty one,
  // both give the bare "_sh.mp3".
  const std::pair<std::string, std::string> cases[] = {
      {testing_support::native_path("/music/song.mp3"), desktop + "song_sh.mp3"},
      {testing_support::native_path("/music/song"), desktop + "_sh.mp3"},
      {"", desktop + "_sh.mp3"},
  };
  for (const auto& [source, preview_file] : cases) {
    // A fresh player each round, so its log holds only that case's request.
    testing_support::ScriptedPreviewPlayer preview;
    controls.编辑框1.set_text(source);
    preview_ringtone(controls, state, preview);
    EXPECT_EQ(preview.calls, Calls{"file " + preview_file + " x1"});
  }
}

}  // namespace
}  // namespace ringlark
