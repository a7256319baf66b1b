// A mark set while the real player still scans its song returns at once; its offset and the cut
// come when the scan ends, and the cut is the song between the marks. The scan is held past the
// bytes that open the song until the marks are set, so that the test does not depend on how fast
// it runs.

#include <gtest/gtest.h>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/file_read.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_song_player.h"
#include "platform/gui_thread.h"
#include "playback/mark_commands.h"
#include "playback/playback_commands.h"
#include "support/decoded_mp3.h"
#include "support/standalone_controls.h"

namespace ringlark {
namespace {

// Holds the scan's reader once it has read what opens the song, until the gate opens or the player
// stops the reader.
class ScanGate {
 public:
  OpenSongFile opener() {
    return [this](const std::string& path, SongReader reader, std::function<bool()> stopped) {
      std::unique_ptr<ByteSource> file = open_song_file(path, reader, stopped);
      if (reader != SongReader::scanning || !file) return file;
      return std::unique_ptr<ByteSource>(std::make_unique<Gated>(std::move(file), *this, std::move(stopped)));
    };
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  class Gated final : public ByteSource {
   public:
    Gated(std::unique_ptr<ByteSource> source, ScanGate& gate, std::function<bool()> stopped)
        : source_(std::move(source)), gate_(gate), stopped_(std::move(stopped)) {}
    std::size_t read(void* out, std::size_t count) override {
      if (read_ > kOpeningBytes) gate_.wait(stopped_);
      const std::size_t got = source_->read(out, count);
      read_ += got;
      return got;
    }
    std::int64_t seek(std::int64_t offset, int whence) override { return source_->seek(offset, whence); }

   private:
    std::unique_ptr<ByteSource> source_;
    ScanGate& gate_;
    std::function<bool()> stopped_;
    std::size_t read_ = 0;
  };
  // The Info frame and the first frames, and the tags' footers: the fixture's first 2 of 20 KB.
  static constexpr std::size_t kOpeningBytes = 2048;

  void wait(const std::function<bool()>& stopped) {
    std::unique_lock lock(mutex_);
    // A test that never opens the gate fails on its own bound long before this one.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!open_ && !stopped() && std::chrono::steady_clock::now() < give_up) {
      changed_.wait_for(lock, std::chrono::milliseconds(1));
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

TEST(MarksDuringTheScan, AreSetAtOnceAndTheirCutComesWhenTheScanEnds) {
  const std::string song = std::string(RINGLARK_FIXTURES_DIR) + "/vbr_44k_stereo.mp3";
  ScanGate gate;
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
