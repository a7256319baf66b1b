#include "output/preview_ringtone.h"

#include <gtest/gtest.h>
#include <QTest>

#include <optional>

#include "core/file_read.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_song_player.h"
#include "platform/audio/engine_preview_player.h"
#include "platform/desktop_folder.h"
#include "platform/gui_thread.h"
#include "support/handler_test.h"
#include "support/scripted_preview_player.h"
#include "support/temp_dir.h"

namespace ringlark {
namespace {

using Calls = std::vector<std::string>;

using PreviewRingtone = testing_support::HandlerTest;

TEST_F(PreviewRingtone, PlaysTheCutFromMemoryOnce) {
  testing_support::ScriptedPreviewPlayer preview;
  state.ringtone_data = ByteBuffer(417, 0);
  preview_ringtone(controls, state, preview);
  EXPECT_EQ(preview.calls, Calls{"bytes 417 x1"});
}

TEST_F(PreviewRingtone, WithoutACutPlaysTheDesktopFileNamedAfterTheSong) {
  const std::string desktop = desktop_folder();
  const std::pair<std::string, std::string> cases[] = {
      {testing_support::native_path("/music/song.mp3"), desktop + "song_sh.mp3"},
      {testing_support::native_path("/music/song"), desktop + "_sh.mp3"},
      {"", desktop + "_sh.mp3"},
  };
  for (const auto& [source, preview_file] : cases) {
    testing_support::ScriptedPreviewPlayer preview;
    controls.编辑框1.set_text(source);
    preview_ringtone(controls, state, preview);
    EXPECT_EQ(preview.calls, Calls{"file " + preview_file + " x1"});
  }
}

// On the real engine: the cut sounds beside the song, and a second click starts it again.
TEST_F(PreviewRingtone, SoundsBesideTheSongAndRestartsOnTheNextClick) {
  AudioEngine engine{pumped_output};
  AudioSongPlayer song{engine, &post_to_gui_thread};
  EnginePreviewPlayer preview{engine};
  const std::string fixture = std::string(RINGLARK_FIXTURES_DIR) + "/cbr_44k_stereo.mp3";
  state.ringtone_data = read_whole_file(fixture).value();
  std::optional<OpenOutcome> opening;
  song.on_opened([&](const OpenOutcome& outcome) { opening = outcome; });
  song.open(fixture);
  ASSERT_TRUE(QTest::qWaitFor([&] { return opening.has_value(); })) << "the song did not open in time";
  EXPECT_EQ(opening->result, OpenResult::opened);
  song.play(-1);

  preview_ringtone(controls, state, preview);
  preview.wait_until_started();
  engine.pump(44'100 / 2);
  EXPECT_TRUE(preview.is_sounding());
  EXPECT_GT(preview.position_ms(), 0);
  EXPECT_GT(song.position_ms(), 0);

  const std::int32_t song_before = song.position_ms();
  preview_ringtone(controls, state, preview);
  preview.wait_until_started();
  EXPECT_LT(preview.position_ms(), 100) << "the second click starts from the beginning";
  engine.pump(44'100 / 10);
  EXPECT_GT(song.position_ms(), song_before) << "the song plays on";
}

}  // namespace
}  // namespace ringlark
