// The whole road of one use, on the real program with the real audio engine (null output):
// Browse, Play, the clock, Set start, Set end, Save, Preview, and Esc.

#include <gtest/gtest.h>
#include <QTest>

#include <memory>
#include <vector>

#include "app/program.h"
#include "core/file_read.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_song_player.h"
#include "platform/audio/engine_preview_player.h"
#include "platform/gui_thread.h"
#include "support/decoded_mp3.h"
#include "support/file_dialog_answers.h"
#include "support/temp_dir.h"

namespace ringlark {
namespace {

// The real song player, keeping every position it reports, so the test knows what each mark saw.
class RecordingPlayer : public SongPlayer {
 public:
  explicit RecordingPlayer(AudioEngine& engine) : player_(engine, &post_to_gui_thread) {}

  void open(const std::string& path) override { player_.open(path); }
  void play(std::int32_t from_ms) override { player_.play(from_ms); }
  void toggle_pause() override { player_.toggle_pause(); }
  void stop_and_rewind() override { player_.stop_and_rewind(); }
  std::int32_t length_ms() const override { return player_.length_ms(); }
  std::int32_t position_ms() const override { return readings.emplace_back(player_.position_ms()); }
  void on_opened(std::function<void(const OpenOutcome&)> handler) override {
    player_.on_opened(std::move(handler));
  }
  void on_length_known(std::function<void(const SongLength&)> handler) override {
    player_.on_length_known(std::move(handler));
  }
  void on_loudness_grew(std::function<void(const LoudnessEnvelope&)> handler) override {
    player_.on_loudness_grew(std::move(handler));
  }

  mutable std::vector<std::int32_t> readings;

 private:
  AudioSongPlayer player_;
};

// The position that the one handler run by `click` asked for.
std::int32_t position_seen_by(RecordingPlayer& player, PushButton& button) {
  player.readings.clear();
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(player.readings.size(), 1u);
  return player.readings.front();
}

TEST(TypicalUse, FromBrowseToPreviewAndOutThroughEsc) {
  testing_support::TempDir dir;
  const ByteBuffer song_bytes =
      read_whole_file(std::string(RINGLARK_FIXTURES_DIR) + "/cbr_44k_stereo.mp3").value();
  const std::string song = dir.write("歌 (demo).mp3", std::string(song_bytes.begin(), song_bytes.end()));
  const std::string ringtone = dir.path().string() + "/铃声.mp3";

  AudioEngine engine;
  auto song_player = std::make_unique<RecordingPlayer>(engine);
  auto preview_player = std::make_unique<EnginePreviewPlayer>(engine);
  RecordingPlayer& player = *song_player;
  EnginePreviewPlayer& preview = *preview_player;
  Program program(std::move(song_player), std::move(preview_player),
                  std::make_unique<BackgroundCutter>(&post_to_gui_thread),
                  std::make_unique<BackgroundCutter>(&post_to_gui_thread));
  ASSERT_TRUE(program.create_window());
  Controls& controls = *program.controls();

  testing_support::answer_next_file_dialog(song);
  QTest::mouseClick(&controls.按钮1, Qt::LeftButton);
  ASSERT_EQ(controls.编辑框1.text(), song);

  QTest::mouseClick(&controls.按钮2, Qt::LeftButton);
  // The song opens on the player's thread; its length shows when it is known.
  ASSERT_TRUE(QTest::qWaitFor([&] { return controls.标签2.caption() == "00:02"; }, 5000));
  EXPECT_EQ(controls.滑块条1.maximum(), 2);
  // The clock's first tick comes a second after Play.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !controls.标签4.caption().empty(); }, 5000));
  const std::string clock = controls.标签4.caption();
  EXPECT_TRUE(clock == "00:00" || clock == "00:01") << clock;

  const std::string clock_at_start = controls.标签4.caption();
  const std::int32_t start_position = position_seen_by(player, controls.按钮7);
  EXPECT_EQ(controls.标签7.caption(), clock_at_start);
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.position_ms() > start_position + 300; }, 5000));
  const std::string clock_at_end = controls.标签4.caption();
  const std::int32_t end_position = position_seen_by(player, controls.按钮8);
  EXPECT_EQ(controls.标签10.caption(), clock_at_end);
  // Save waits, as a person sees, until the cut is made.
  ASSERT_TRUE(QTest::qWaitFor([&] { return controls.按钮9.isEnabled(); }, 5000)) << "the cut never came";

  testing_support::answer_next_file_dialog(ringtone);
  QTest::mouseClick(&controls.按钮9, Qt::LeftButton);
  // The saved ringtone sounds exactly as the song does from the one mark to the other.
  const auto heard_song = testing_support::decode_mp3(song_bytes, true);
  const auto heard_ringtone = testing_support::decode_mp3(read_whole_file(ringtone).value(), true);
  ASSERT_TRUE(heard_song && heard_ringtone);
  const auto sample = [](std::int32_t ms) { return static_cast<std::ptrdiff_t>(ms) * 44'100 / 1000 * 2; };
  EXPECT_EQ(heard_ringtone->samples, std::vector<float>(heard_song->samples.begin() + sample(start_position),
                                                        heard_song->samples.begin() + sample(end_position)));

  QTest::mouseClick(&controls.按钮10, Qt::LeftButton);
  preview.wait_until_started();
  EXPECT_TRUE(preview.is_sounding());

  // Esc, as a person presses it in the window once the dialogs are gone.
  program.window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(program.window()));
  QTimer::singleShot(0, [&] { QTest::keyClick(&controls.编辑框1, Qt::Key_Escape); });
  EXPECT_EQ(program.run_until_closed(), 0);
  EXPECT_EQ(program.exit_cleanups_run(), 1);
  EXPECT_TRUE(program.state().ringtone_data.empty()) << "the exit clean-up released the cut";
}

}  // namespace
}  // namespace ringlark
