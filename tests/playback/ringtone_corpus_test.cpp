// The ringtone is the song between the marks, on songs made the way real collections hold them:
// each corpus song is played by the real player and marked by the real handlers, and every
// ringtone is decoded by libmpg123 and, outside Windows, by ffmpeg, probed by ffprobe and checked
// by the mpg123 program, as the players that people use would.

#include <gtest/gtest.h>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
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
#include "support/temp_dir.h"
#ifndef _WIN32
#include "support/external_decoders.h"
#endif

namespace ringlark {
namespace {

using testing_support::DecodedPcm;

struct MarkPair {
  std::int32_t start_ms;
  std::int32_t end_ms;
};

// Each song holds 50 s of near-silence and then 50 s of loud sound. Marks past a song's end are
// taken at its end.
const MarkPair kMarks[] = {
    {0, 10'000}, {12'345, 47'890}, {31'000, 61'000}, {61'000, 91'000}, {90'000, 99'900}};

struct CorpusSong {
  const char* file;
  // Its file ends in the middle of a frame, which libmpg123 decodes from the tag behind it and
  // the ringtone leaves out.
  bool last_frame_cut_short = false;
};

const CorpusSong kSongs[] = {
    {"cover_cbr128.mp3"},              // 1 MB picture in ID3v2, APEv2 and ID3v1 at the end
    {"vbr_v2.mp3"},                    // VBR: quiet frames are small, loud ones large
    {"abr160.mp3"},                    //
    {"cbr_48k.mp3"},                   //
    {"cbr32k_crc.mp3"},                // 32 kHz, a CRC in every frame
    {"mpeg2_22k_mono.mp3"},            // MPEG-2, 576 samples a frame
    {"mpeg2_24k_vbr.mp3"},             // MPEG-2 stereo, VBR
    {"mpeg25_8k_mono.mp3"},            // MPEG-2.5, no Info frame
    {"concatenated.mp3"},              // the first Info frame counts only the first song
    {"untagged.mp3"},                  // no Info frame: nothing hidden
    {"unsync_footer_lyrics3.mp3"},     // unsynchronised ID3v2.4 with a footer; Lyrics3v2 and ID3v1
    {"truncated_download.mp3", true},  // its Info frame counts frames that are not there
    {"one_frame_too_many.mp3"},        // its Info frame counts one frame too many
};

void PrintTo(const CorpusSong& song, std::ostream* out) { *out << song.file; }

bool same_samples(const float* a, const float* b, std::size_t count, float tolerance) {
  for (std::size_t i = 0; i < count; ++i) {
    if (std::fabs(a[i] - b[i]) > tolerance) return false;
  }
  return true;
}

class RingtoneCorpus : public ::testing::TestWithParam<CorpusSong> {
 protected:
  RingtoneCorpus() {
    // As the program wires them: the player's events run the rest of Play.
    player.on_opened([this](const OpenOutcome& opening) { song_opened(controls, state, cutter, opening); });
    player.on_length_known(
        [this](const SongLength& length) { song_length_known(controls, state, cutter, length); });
  }

  AudioEngine engine{pumped_output};
  AudioSongPlayer player{engine, &post_to_gui_thread};
  BackgroundCutter cutter{&post_to_gui_thread};
  testing_support::StandaloneControls ui{player};
  Controls& controls = ui.controls;
  ProgramState state;
  testing_support::TempDir dir;
};

TEST_P(RingtoneCorpus, EveryDecoderHearsTheSongBetweenTheMarks) {
  const std::string song = std::string(RINGLARK_CORPUS_DIR) + "/" + GetParam().file;
  const ByteBuffer song_bytes = read_whole_file(song).value();
  const std::optional<DecodedPcm> song_raw = testing_support::decode_mp3(song_bytes, false);
  const std::optional<DecodedPcm> song_heard = testing_support::decode_mp3(song_bytes, true);
  ASSERT_TRUE(song_raw && song_heard) << song;
  const std::optional<std::int64_t> hidden = testing_support::hidden_samples(*song_raw, *song_heard);
  ASSERT_TRUE(hidden);
  const std::int64_t rate = song_heard->rate;
  const std::int64_t channels = song_heard->channels;
  const std::int64_t spf = song_heard->samples_per_frame;
  // libmpg123 decodes MPEG-2 and 2.5 a float step apart wherever it starts decoding, its own seeks
  // too; ffmpeg decodes them exactly.
  const float libmpg123_tolerance = spf == 1152 ? 0.0f : 1e-6f;
  const std::int64_t whole_frames = song_raw->frame_count() - (GetParam().last_frame_cut_short ? 1 : 0);
#ifndef _WIN32
  const testing_support::FfmpegDecoding ffmpeg_song = testing_support::ffmpeg_decode(song);
#endif

  controls.编辑框1.set_text(song);
  play(controls);
  // The exact length, once the scan has ended: marks past it are taken at it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return state.source_frames && *state.source_frames; }, 20'000))
      << "the scan never ended";
  const std::int32_t length = player.length_ms();
  ASSERT_GT(length, 70'000);
  for (const MarkPair& marks : kMarks) {
    const std::int32_t start_ms = std::min(marks.start_ms, length);
    const std::int32_t end_ms = std::min(marks.end_ms, length);
    if (start_ms >= end_ms) continue;
    SCOPED_TRACE(std::to_string(start_ms) + " to " + std::to_string(end_ms) + " ms");
    // The pumped engine stands still: the player reports exactly the place it was moved to.
    player.play(start_ms);
    set_start(controls, state);
    player.play(end_ms);
    set_end(controls, state, cutter);
    // Every cut is made on the cutter's thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controls.按钮9.isEnabled(); }, 20'000)) << "the cut never came";
    const std::string ringtone = dir.write("ringtone.mp3", state.ringtone_data);

    // In the song's samples as the player counts them, the end past the last sample wanted.
    const std::int64_t start = start_ms * rate / 1000;
    const std::int64_t end = std::min(end_ms * rate / 1000, whole_frames * spf - *hidden);
    const auto wanted = static_cast<std::size_t>((end - start) * channels);

    const std::optional<DecodedPcm> heard = testing_support::decode_mp3(state.ringtone_data, true);
    ASSERT_TRUE(heard);
    ASSERT_EQ(heard->samples.size(), wanted);
    EXPECT_TRUE(same_samples(heard->samples.data(), song_heard->samples.data() + start * channels, wanted,
                             libmpg123_tolerance))
        << "libmpg123, gapless";

    // Without the delay and padding: a silent frame, the pre-roll, then the song's frames.
    const std::optional<DecodedPcm> raw = testing_support::decode_mp3(state.ringtone_data, false);
    ASSERT_TRUE(raw);
    const std::int64_t start_frame = (start + *hidden) / spf;
    const std::int64_t pre_roll = std::min<std::int64_t>(start_frame, 1152 / spf);
    const auto frame_samples = static_cast<std::size_t>(spf * channels);
    EXPECT_TRUE(std::all_of(raw->samples.begin(),
                            raw->samples.begin() + static_cast<std::ptrdiff_t>(frame_samples),
                            [](float sample) { return sample == 0.0f; }))
        << "the first frame is silent";
    const std::size_t song_frames_kept =
        raw->samples.size() / frame_samples - 1 - static_cast<std::size_t>(pre_roll);
    EXPECT_TRUE(same_samples(raw->frame(1 + pre_roll), song_raw->frame(start_frame),
                             song_frames_kept * frame_samples, libmpg123_tolerance))
        << "libmpg123, every frame whole";

#ifndef _WIN32
    const testing_support::FfmpegDecoding by_ffmpeg = testing_support::ffmpeg_decode(ringtone);
    EXPECT_EQ(by_ffmpeg.said, "");
    ASSERT_EQ(by_ffmpeg.samples.size(), wanted);
    EXPECT_TRUE(
        same_samples(by_ffmpeg.samples.data(), ffmpeg_song.samples.data() + start * channels, wanted, 0.0f))
        << "ffmpeg";
    const std::optional<double> probed = testing_support::ffprobe_length(ringtone);
    ASSERT_TRUE(probed) << "ffprobe opens it";
    EXPECT_NEAR(*probed, static_cast<double>(end - start) / static_cast<double>(rate),
                static_cast<double>(spf) / static_cast<double>(rate));
    EXPECT_EQ(testing_support::mpg123_complaints(ringtone), "");
#endif
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, RingtoneCorpus, ::testing::ValuesIn(kSongs),
                         [](const ::testing::TestParamInfo<CorpusSong>& song) {
                           std::string name = song.param.file;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

}  // namespace
}  // namespace ringlark
