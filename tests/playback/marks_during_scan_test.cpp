// A mark set while the real player still scans its song returns at once; its offset and the cut
// come when the scan ends, and the cut is the song between the marks. The scan is held past the
// bytes that open the song until the marks are set, so that the test does not depend on how fast
// it runs.

#include <gtest/gtest.h>
#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

#include "core/file_read.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_song_player.h"
#include "platform/gui_thread.h"
#include "playback/mark_commands.h"
#include "playback/playback_commands.h"
#include "support/decoded_mp3.h"
#include "support/scan_gate.h"
#include "support/standalone_controls.h"

namespace ringlark {
namespace {

TEST(MarksDuringTheScan, AreSetAtOnceAndTheirCutComesWhenTheScanEnds) {
  const std::string song = std::string(RINGLARK_FIXTURES_DIR) + "/vbr_44k_stereo.mp3";
  testing_support::ScanGate gate;
  AudioEngine engine{pumped_output};
  AudioSongPlayer player{engine, &post_to_gui_thread, gate.opener()};
  BackgroundCutter cutter{&post_to_gui_thread};
  testing_support::StandaloneControls ui{player};
  Controls& controls = ui.controls;
  ProgramState state;
  player.on_opened([&](const OpenOutcome& opening) { song_opened(controls, state, cutter, opening); });
  player.on_length_known(
      [&](const SongLength& length) { song_length_known(controls, state, cutter, length); });

  controls.编辑框1.set_text(song);
  play(controls);
  // Its Info frame tells the length at once; the frames wait for the held scan.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !controls.标签2.caption().empty(); }, 20'000))
      << "the song never opened";
  player.play(500);
  set_start(controls, state);
  player.play(1'500);
  set_end(controls, state, cutter);
  EXPECT_EQ(state.waiting_marks.size(), 2u) << "both marks returned while the scan was held";
  EXPECT_FALSE(controls.按钮9.isEnabled());

  gate.open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return controls.按钮9.isEnabled(); }, 20'000)) << "the cut never came";
  const auto heard_song = testing_support::decode_mp3(read_whole_file(song).value(), true);
  const auto heard_ringtone = testing_support::decode_mp3(state.ringtone_data, true);
  ASSERT_TRUE(heard_song && heard_ringtone);
  // 44.1 kHz stereo: from sample 22,050 to sample 66,150.
  EXPECT_EQ(heard_ringtone->samples, std::vector<float>(heard_song->samples.begin() + 2 * 22'050,
                                                        heard_song->samples.begin() + 2 * 66'150));
}

}  // namespace
}  // namespace ringlark
