// The cut lands where the user marked, on songs made the way real collections hold them: each
// corpus song is played by the real player, marked by the real handlers, and the saved cut is
// found in the song by its decoded sound.

#include <gtest/gtest.h>
#include <QTest>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/file_read.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_media_player.h"
#include "platform/gui_thread.h"
#include "playback/mark_commands.h"
#include "playback/playback_commands.h"
#include "support/cut_location.h"
#include "support/standalone_controls.h"

namespace ringlark {
namespace {

using testing_support::DecodedPcm;

struct MarkPair {
  std::int32_t start_ms;
  std::int32_t end_ms;
};

// Each song holds 50 s of near-silence and then 50 s of loud sound.
const MarkPair kMarks[] = {
    {0, 10'000}, {12'345, 47'890}, {31'000, 61'000}, {61'000, 91'000}, {90'000, 99'900}};

const char* const kSongs[] = {
    "cover_cbr128.mp3",           // 1 MB picture in ID3v2, APEv2 and ID3v1 at the end
    "vbr_v2.mp3",                 // VBR: quiet frames are small, loud ones large
    "abr160.mp3",                 //
    "cbr_48k.mp3",                //
    "mpeg2_22k_mono.mp3",         // MPEG-2, 576 samples a frame
    "mpeg25_8k_mono.mp3",         // MPEG-2.5
    "concatenated.mp3",           // the first Info frame counts only the first song
    "untagged.mp3",               // no Info frame: nothing hidden
    "unsync_footer_lyrics3.mp3",  // unsynchronised ID3v2.4 with a footer; Lyrics3v2 and ID3v1
};

class MarkAccuracy : public ::testing::TestWithParam<const char*> {
 protected:
  MarkAccuracy() {
    // As the program wires them: the player's events run the rest of Play.
    player.on_opened([this](const OpenOutcome& opening) { song_opened(controls, state, opening); });
    player.on_length_known([this](const SongLength& length) { song_length_known(controls, state, length); });
  }

  AudioEngine engine{pumped_output};
  AudioMediaPlayer player{engine, &post_to_gui_thread};
  testing_support::StandaloneControls ui{player};
  Controls& controls = ui.controls;
  ProgramState state;
};

TEST_P(MarkAccuracy, TheCutSoundsWhereTheMarksWere) {
  const std::string song = std::string(RINGLARK_CORPUS_DIR) + "/" + GetParam();
  const ByteBuffer song_bytes = read_whole_file(song);
  const std::optional<DecodedPcm> frames = testing_support::decode_mp3(song_bytes, false);
  const std::optional<DecodedPcm> heard = testing_support::decode_mp3(song_bytes, true);
  ASSERT_TRUE(frames && heard) << song;
  const std::optional<std::int64_t> hidden = testing_support::hidden_samples(*frames, *heard);
  ASSERT_TRUE(hidden);
  const double frame_ms =
      1000.0 * static_cast<double>(frames->samples_per_frame) / static_cast<double>(frames->rate);

  controls.编辑框1.set_text(song);
  play(controls);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !controls.标签2.caption().empty(); }));
  ASSERT_GT(player.length_ms(), 99'000);
  for (const MarkPair& marks : kMarks) {
    SCOPED_TRACE(std::to_string(marks.start_ms) + " to " + std::to_string(marks.end_ms) + " ms");
    // The pumped engine stands still: the player reports exactly the place it was moved to.
    player.play(marks.start_ms);
    set_start(controls, state);
    player.play(marks.end_ms);
    set_end(controls, state);

    const auto place = testing_support::locate_cut(*frames, *hidden, state.ringtone_data);
    ASSERT_TRUE(place) << "the cut's sound is not in the song";
    EXPECT_NEAR(place->start_ms, marks.start_ms, 2 * frame_ms);
    EXPECT_NEAR(place->end_ms, marks.end_ms, 2 * frame_ms);
    EXPECT_NEAR(place->end_ms - place->start_ms, marks.end_ms - marks.start_ms, 2 * frame_ms);
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, MarkAccuracy, ::testing::ValuesIn(kSongs),
                         [](const ::testing::TestParamInfo<const char*>& song) {
                           std::string name = song.param;
                           for (char& c : name) {
                             if (c == '.') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace ringlark
