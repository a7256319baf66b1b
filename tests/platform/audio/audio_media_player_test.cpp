/*
 * Checks AudioMediaPlayer on an engine built with pumped_output, which advances only when the test
 * pumps frames, so positions come out exact: kMixRate frames are 1000 ms. Opening runs in the
 * background: open() returns at once, and the opened and length-known events wait in the
 * EventQueue until the test delivers them, as open_now does. The cases cover the answers with
 * nothing open, the order of events, loudness spans, only the last open counting, failed opens
 * that leave the current song playing, play, pause, stop, the song's end, and a file changed under
 * playback.
 */
#include "platform/audio/audio_media_player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/text_path.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/decoder.h"
#include "platform/audio/loudness_meter.h"
#include "platform/audio/pcm_format.h"
#include "support/locked_file.h"

namespace ringlark {
namespace {

using audio_test::fixture;
using audio_test::silent;

// 110000 frames at 44.1 kHz come to 2494.3 ms, which the player gives as 2494.
constexpr std::int32_t kSongMs = 2494;  // cbr_44k_stereo.mp3: 110000 frames
// kMixRate / 10 frames is 100 ms of output, so each pump of this size moves the position by 100.
constexpr std::size_t kTenthOfASecond = kMixRate / 10;

// The song player on an engine that advances only when the test pumps it.
class AudioMediaPlayerTest : public ::testing::Test {
 protected:
  // The samples come back interleaved, and silent() checks them all.
  std::vector<float> pump(std::size_t frames) { return engine.pump(frames); }
  // open() returns at once; the opened event, once the queue hands it over, makes the song the
  // open one.
  OpenResult open(const std::string& path) { return audio_test::open_now(player, events, path); }

  // Declared before the player, so C++ destroys the engine and queue after the player that uses
  // them.
  AudioEngine engine{pumped_output};
  audio_test::EventQueue events;
  AudioMediaPlayer player{engine, events.poster()};
  std::string song = fixture("cbr_44k_stereo.mp3");
};

// With nothing open, play, pause and stop do nothing, and the answers are fixed values.
TEST_F(AudioMediaPlayerTest, NothingOpenAnswersLengthZeroAndPositionMinusOne) {
  player.play(-1);
  player.toggle_pause();
  player.stop_and_rewind();
  EXPECT_EQ(player.length_ms(), 0);
  EXPECT_EQ(player.length_seconds(), 0);
  EXPECT_EQ(player.position_ms(), -1);
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
}

TEST_F(AudioMediaPlayerTest, EventsTellWhenTheSongIsOpenAndWhenItsLengthIsKnown) {
  struct Case {
    std::string path;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      // The Info frame tells the length at once; the scan agrees and says nothing more.
      {song, {"opened", "length known"}},
      // Without one the length waits for the scan.
      {fixture("cbr320_untagged.mp3"), {"opened", "length known"}},
      {fixture("wav_named.mp3"), {"opened"}},  // the outcome says it failed
  };
  std::vector<std::string> seen;
  player.on_opened([&] { seen.push_back("opened"); });
  player.on_length_known([&] { seen.push_back("length known"); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    seen.clear();
    player.open(c.path);
    // open() delivers nothing itself; only the queue's delivery runs the handlers.
    EXPECT_TRUE(seen.empty()) << "events come through the queue of the player's thread";
    while (seen.size() < c.events.size()) events.wait_and_deliver();
    player.frames().wait();  // the last thing the opening does
    EXPECT_EQ(seen, c.events);
    EXPECT_EQ(player.last_open().path, c.path);
  }
}

TEST_F(AudioMediaPlayerTest, TheLoudnessGrowsAfterTheOpeningAndGoesWithTheSong) {
  std::size_t grew = 0;
  player.on_loudness_grew([&] { ++grew; });
  ASSERT_EQ(open(song), OpenResult::opened);
  EXPECT_TRUE(player.loudness().peaks.empty()) << "measured after the song opened";
  // Rounded up so that a last partial span counts: if span_ms were 100, 2494 ms would give 25
  // spans.
  const std::size_t spans = (kSongMs + LoudnessMeter::span_ms - 1) / LoudnessMeter::span_ms;
  while (player.loudness().peaks.size() < spans) events.wait_and_deliver();
  EXPECT_EQ(player.loudness().peaks.size(), spans);
  EXPECT_EQ(player.loudness().span_ms, LoudnessMeter::span_ms);
  EXPECT_GE(grew, 1u);

  std::optional<std::size_t> when_opened;
  // Read inside the opened event, the count shows that the new song's loudness starts empty
  // instead of keeping the old peaks.
  player.on_opened([&] { when_opened = player.loudness().peaks.size(); });
  player.open(fixture("mono_22k.mp3"));
  while (!when_opened) events.wait_and_deliver();
  EXPECT_EQ(player.last_open().result, OpenResult::opened);
  EXPECT_EQ(when_opened, 0u) << "another song starts with nothing measured";
}

// The first open's failure is never reported; only the second one's opened event arrives, and the
// length is that song's.
TEST_F(AudioMediaPlayerTest, OnlyTheLastOpenCounts) {
  std::vector<std::string> opened;
  player.on_opened([&] { opened.push_back(player.last_open().path); });
  player.open(fixture("wav_named.mp3"));
  player.open(song);
  while (opened.empty()) events.wait_and_deliver();
  EXPECT_EQ(opened, std::vector<std::string>{song});
  EXPECT_EQ(player.length_ms(), kSongMs);
}

TEST_F(AudioMediaPlayerTest, WhatCannotBePlayedSaysWhyAndLeavesTheSongPlaying) {
  audio_test::TempDir dir;
  const std::string locked = dir.write("locked.mp3", audio_test::fixture_bytes("cbr_44k_stereo.mp3"));
  const testing_support::LockedFile locked_file(locked);
  // Each failure gives its own result, while the song opened before keeps its length and goes on
  // sounding.
  std::vector<std::pair<std::string, OpenResult>> cases = {
      {"", OpenResult::not_found},
      {dir.path("missing.mp3"), OpenResult::not_found},
      {dir.path().string(), OpenResult::folder},
      {dir.write("empty.mp3", ""), OpenResult::empty},
      {locked, OpenResult::unreadable},
      {fixture("wav_named.mp3"), OpenResult::not_mpeg_audio},
      {dir.write("noise.mp3", audio_test::random_bytes(64 * 1024)), OpenResult::not_mpeg_audio},
  };
#ifndef _WIN32
  // /dev/null reads as nothing, yet it is refused as not MPEG audio, not as empty.
  cases.push_back({"/dev/null", OpenResult::not_mpeg_audio});
#endif
  ASSERT_EQ(open(song), OpenResult::opened);
  player.play(-1);
  for (const auto& [path, result] : cases) {
    SCOPED_TRACE(path);
    // Taken each round; a larger position after the pump shows the song kept going through the
    // failed open.
    const std::int32_t before = player.position_ms();
    EXPECT_EQ(open(path), result);
    EXPECT_EQ(player.length_ms(), kSongMs);
    EXPECT_FALSE(silent(pump(kTenthOfASecond))) << "the song plays on";
    EXPECT_GT(player.position_ms(), before);
  }
}

// An opened song knows its length and frame index at once and waits, silent, at 0 until play.
TEST_F(AudioMediaPlayerTest, OpenKnowsTheExactLengthAndWaitsAtTheStart) {
  EXPECT_EQ(open(song), OpenResult::opened);
  EXPECT_EQ(player.length_ms(), kSongMs);
  EXPECT_EQ(player.length_seconds(), 2);
  EXPECT_EQ(player.position_ms(), 0);
  ASSERT_NE(player.frames().get(), nullptr);
  // MPEG-1 Layer III frames hold 1152 samples each.
  EXPECT_EQ(player.frames().get()->samples_per_frame, 1152);
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
  EXPECT_EQ(player.position_ms(), 0);
}

TEST_F(AudioMediaPlayerTest, PositionFollowsTheFramesPlayed) {
  EXPECT_EQ(open(song), OpenResult::opened);
  player.play(-1);
  EXPECT_FALSE(silent(pump(kMixRate)));
  // One second of frames, kMixRate, moves the position to exactly 1000.
  EXPECT_EQ(player.position_ms(), 1000);
  pump(kTenthOfASecond);
  EXPECT_EQ(player.position_ms(), 1100);
}

TEST_F(AudioMediaPlayerTest, PlayFromAPositionSoundsTheSongFromThere) {
  auto decoder = audio_test::scanned(Decoder::open_file(song));
  // A reference decode of the whole song, to compare against what the player sounds after each
  // seek.
  const std::vector<float> whole = audio_test::decode_rest(*decoder);
  EXPECT_EQ(open(song), OpenResult::opened);
  // Backward seeks (200, 0, 1) after a forward one check that play restarts the decode from any
  // point.
  for (const std::int32_t from_ms : {1500, 200, 0, 1}) {
    SCOPED_TRACE(from_ms);
    player.play(from_ms);
    EXPECT_EQ(player.position_ms(), from_ms);
    const std::vector<float> heard = pump(kTenthOfASecond);
    // Interleaved samples, so the frame offset is multiplied by kMixChannels.
    const auto start = whole.begin() + frames_from_ms(from_ms) * kMixChannels;
    EXPECT_TRUE(audio_test::same_samples(
        heard, std::vector<float>(start, start + static_cast<std::ptrdiff_t>(heard.size()))));
    EXPECT_EQ(player.position_ms(), from_ms + 100);
  }
}

TEST_F(AudioMediaPlayerTest, PauseHoldsThePositionAndResumeGoesOn) {
  EXPECT_EQ(open(song), OpenResult::opened);
  player.play(500);
  pump(kTenthOfASecond);
  player.toggle_pause();
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
  // 500 plus the 100 ms played before the pause; the paused pump adds nothing.
  EXPECT_EQ(player.position_ms(), 600);
  player.toggle_pause();
  EXPECT_FALSE(silent(pump(kTenthOfASecond)));
  EXPECT_EQ(player.position_ms(), 700);
}

TEST_F(AudioMediaPlayerTest, PlayClearsThePausedState) {
  EXPECT_EQ(open(song), OpenResult::opened);
  player.play(-1);
  player.toggle_pause();
  player.play(-1);  // plays on from 0, paused state cleared
  pump(kTenthOfASecond);
  EXPECT_EQ(player.position_ms(), 100);
  player.toggle_pause();  // so this pauses rather than resumes
  pump(kTenthOfASecond);
  // The second toggle paused, so the pump after it leaves the position at 100.
  EXPECT_EQ(player.position_ms(), 100);
}

TEST_F(AudioMediaPlayerTest, StopRewindsAndPlayOnStartsOver) {
  EXPECT_EQ(open(song), OpenResult::opened);
  player.play(1000);
  pump(kTenthOfASecond);
  player.stop_and_rewind();
  // Stop rewinds at once, and the silent pump after it shows playback has stopped as well.
  EXPECT_EQ(player.position_ms(), 0);
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
  EXPECT_EQ(player.position_ms(), 0);
  player.play(-1);
  pump(kTenthOfASecond);
  EXPECT_EQ(player.position_ms(), 100);
}

TEST_F(AudioMediaPlayerTest, TheEndStopsPlaybackAndThePositionStaysThere) {
  EXPECT_EQ(open(song), OpenResult::opened);
  player.play(kSongMs - 100);
  // Only 100 ms are left, so the second pumped here runs past the end and the position stops at
  // kSongMs.
  pump(kMixRate);
  EXPECT_EQ(player.position_ms(), kSongMs);
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
  player.play(-1);  // plays on from the end: nothing left
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
  EXPECT_EQ(player.position_ms(), kSongMs);
  player.stop_and_rewind();
  EXPECT_EQ(player.position_ms(), 0);
}

TEST_F(AudioMediaPlayerTest, PlayBeyondTheEndStaysAtTheEnd) {
  EXPECT_EQ(open(song), OpenResult::opened);
  player.play(kSongMs + 5000);
  // A start past the end is clamped to the end, and nothing sounds.
  EXPECT_EQ(player.position_ms(), kSongMs);
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
  EXPECT_EQ(player.position_ms(), kSongMs);
}

TEST_F(AudioMediaPlayerTest, OpenAgainWhilePlayingStartsFromNothing) {
  EXPECT_EQ(open(song), OpenResult::opened);
  player.play(1000);
  pump(kTenthOfASecond);
  EXPECT_EQ(open(song), OpenResult::opened);
  // A new open, even of the same song, drops the old position and waits at 0 without playing.
  EXPECT_EQ(player.position_ms(), 0);
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
}

TEST_F(AudioMediaPlayerTest, DestroyingThePlayerSilencesTheSong) {
  {
    // A second player on the same engine; at the end of this scope it is destroyed while still
    // playing.
    AudioMediaPlayer other(engine, events.poster());
    EXPECT_EQ(audio_test::open_now(other, events, song), OpenResult::opened);
    other.play(-1);
    EXPECT_FALSE(silent(pump(kTenthOfASecond)));
  }
  // The destroyed player left nothing sounding in the engine's mix.
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
}

TEST_F(AudioMediaPlayerTest, AFileChangedWhilePlayingNeverBreaksPlayback) {
  struct Change {
    const char* name;
    void (*apply)(const std::string& path, const audio_test::TempDir& dir);
    // Deleting or renaming over the file keeps the descriptor reading the old bytes; emptying it
    // in place cuts them off.
    bool plays_to_the_end;  // from the descriptor that stays open
  };
  std::vector<Change> changes = {
      {"deleted", [](const std::string& path, const auto&) { std::filesystem::remove(path_from_text(path)); },
       true},
      {"emptied in place",
       [](const std::string& path, const auto&) { std::filesystem::resize_file(path_from_text(path), 0); },
       false},
  };
#ifndef _WIN32  // Windows refuses to rename a file over one that is open
  changes.push_back({"replaced by another file",
                     [](const std::string& path, const auto& dir) {
                       std::filesystem::rename(
                           path_from_text(dir.write("other.mp3", audio_test::fixture_bytes("mono_22k.mp3"))),
                           path_from_text(path));
                     },
                     true});
#endif
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    audio_test::TempDir dir;
    const std::string path = dir.write("song.mp3", audio_test::fixture_bytes("cbr_44k_stereo.mp3"));
    EXPECT_EQ(open(path), OpenResult::opened);
    player.play(-1);
    // A second played before the change, so the position is at least 1000 when the file changes.
    pump(kMixRate);
    change.apply(path, dir);
    // Two more seconds is longer than the 1.5 s left, so playback has ended before the silence
    // check.
    pump(2 * kMixRate);
    EXPECT_TRUE(silent(pump(kTenthOfASecond)));
    if (change.plays_to_the_end) {
      EXPECT_EQ(player.position_ms(), kSongMs);
    } else {
      // Emptied in place, the song stops somewhere between the change and its end.
      EXPECT_GE(player.position_ms(), 1000);
      EXPECT_LE(player.position_ms(), kSongMs);
    }
  }
}

}  // namespace
}  // namespace ringlark
