/*
 * Drives an AudioSongPlayer on an AudioEngine whose output moves only when a test pumps it, so
 * sound and position can be checked frame by frame without a device. The player posts its events
 * to an EventQueue, and no callback runs until the test delivers them. That is why tests wait with
 * deliver_until or open_now before they assert on anything an opening sets. A ScanGate supplies
 * the player's scan opener, so a test can hold the frame scan back and see which events come
 * before it ends. The cases cover opening results, loudness, seeking, pausing, stopping, the
 * song's end and files changed underneath playback.
 */
#include "platform/audio/audio_song_player.h"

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
#include "support/scan_gate.h"

namespace ringlark {
namespace {

using audio_test::fixture;
using audio_test::silent;

// 110000 frames at 44.1 kHz come to 2494.3 ms, which the player reports as 2494.
constexpr std::int32_t kSongMs = 2494;  // cbr_44k_stereo.mp3: 110000 frames
// One pump of this many frames moves the position by 100 ms, the step most tests assert on.
constexpr std::size_t kTenthOfASecond = kMixRate / 10;

// The song player on an engine that advances only when the test pumps it.
class AudioSongPlayerTest : public ::testing::Test {
 protected:
  // Returns the interleaved samples mixed for those frames; the player's position moves only with
  // these pumps.
  std::vector<float> pump(std::size_t frames) { return engine.pump(frames); }
  // open() returns at once; the opened event, once the queue hands it over, makes the song the
  // open one.
  OpenResult open(const std::string& path) { return audio_test::open_now(player, events, path).result; }

  AudioEngine engine{pumped_output};
  audio_test::EventQueue events;
  // Starts open, so scans run unless a test closes the gate.
  testing_support::ScanGate scans{true};
  // Declared after the engine, queue and gate, so it is built after them and destroyed before
  // them.
  AudioSongPlayer player{engine, events.poster(), scans.opener()};
  std::string song = fixture("cbr_44k_stereo.mp3");
};

// Every control is called with nothing open; none may make sound, and length 0 with position -1 is
// how the empty state reads.
TEST_F(AudioSongPlayerTest, NothingOpenAnswersLengthZeroAndPositionMinusOne) {
  player.play(-1);
  player.toggle_pause();
  player.stop_and_rewind();
  EXPECT_EQ(player.length_ms(), 0);
  EXPECT_EQ(player.position_ms(), -1);
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
}

TEST_F(AudioSongPlayerTest, EventsTellWhatOpenedAndTheLengthAndFramesWhenKnown) {
  struct Case {
    std::string path;
    std::vector<std::string> before_the_scan_ends;
    std::vector<std::string> when_it_ends;
  };
  // Each case lists the events expected while the scan is held and those that arrive once it is
  // let through. For the untagged file, 40 × 1152 = 46080 samples at 44.1 kHz is 1044.9 ms,
  // reported as 1044. The WAV bytes give a failed opening and no length event at all.
  const Case cases[] = {
      // The Info frame tells the length at once; the scan then brings the frames.
      {song, {"opened " + song, "length 2494"}, {"length 2494 with frames"}},
      // Without one the length waits for the scan: 40 frames of 1152 samples.
      {fixture("cbr320_untagged.mp3"),
       {"opened " + fixture("cbr320_untagged.mp3")},
       {"length 1044 with frames"}},
      {fixture("wav_named.mp3"), {"not MPEG audio " + fixture("wav_named.mp3")}, {}},
  };
  std::vector<std::string> seen;
  player.on_opened([&](const OpenOutcome& opening) {
    seen.push_back((opening.result == OpenResult::opened ? "opened " : "not MPEG audio ") + opening.path);
  });
  player.on_length_known([&](const SongLength& length) {
    seen.push_back("length " + std::to_string(length.ms) + (length.frames ? " with frames" : ""));
    if (length.frames) {
      ASSERT_NE(*length.frames, nullptr) << "the frames that the marks wait for";
      EXPECT_EQ((*length.frames)->samples_per_frame, 1152);
    }
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    seen.clear();
    // Closing the gate before open() keeps the scan from finishing, so only what the file's start
    // reveals can be posted.
    scans.close();
    player.open(c.path);
    // Checked straight after open() returns: callbacks run only when the test delivers the queue.
    EXPECT_TRUE(seen.empty()) << "events come through the queue of the player's thread";
    // Waits for as many events as expected, then compares the whole list, so an extra or reordered
    // event fails.
    ASSERT_TRUE(events.deliver_until([&] { return seen.size() >= c.before_the_scan_ends.size(); }));
    EXPECT_EQ(seen, c.before_the_scan_ends);
    seen.clear();
    // Releasing the gate lets the held scan finish and post the length with its frames.
    scans.open();
    ASSERT_TRUE(events.deliver_until([&] { return seen.size() >= c.when_it_ends.size(); }));
    EXPECT_EQ(seen, c.when_it_ends);
  }
}

TEST_F(AudioSongPlayerTest, TheLoudnessGrowsAfterTheOpeningAndGoesWithTheSong) {
  std::vector<std::size_t> grown;  // the envelope's size at each event
  LoudnessEnvelope loudness;
  player.on_loudness_grew([&](const LoudnessEnvelope& so_far) {
    grown.push_back(so_far.peaks.size());
    loudness = so_far;
  });
  ASSERT_EQ(open(song), OpenResult::opened);
  // open() delivered events only until the opening arrived, and no loudness had been measured by
  // then.
  EXPECT_TRUE(grown.empty()) << "measured after the song opened";
  // Ceiling division: a last partial span still gets a peak, so 2494 ms needs one more span than
  // whole spans fit.
  const std::size_t spans = (kSongMs + LoudnessMeter::span_ms - 1) / LoudnessMeter::span_ms;
  ASSERT_TRUE(events.deliver_until([&] { return loudness.peaks.size() >= spans; }));
  EXPECT_EQ(loudness.peaks.size(), spans);
  EXPECT_EQ(loudness.span_ms, LoudnessMeter::span_ms);

  grown.clear();
  ASSERT_EQ(open(fixture("mono_22k.mp3")), OpenResult::opened);
  ASSERT_TRUE(events.deliver_until([&] { return !grown.empty(); }));
  // The envelope resets for the new song instead of growing on from the old one's peaks.
  EXPECT_LT(grown.front(), spans) << "another song starts with nothing measured";
}

// Both opens are issued before any event is delivered; only the later path's opened event arrives,
// and the length is that song's.
TEST_F(AudioSongPlayerTest, OnlyTheLastOpenCounts) {
  std::vector<std::string> opened;
  player.on_opened([&](const OpenOutcome& opening) { opened.push_back(opening.path); });
  player.open(fixture("wav_named.mp3"));
  player.open(song);
  ASSERT_TRUE(events.deliver_until([&] { return !opened.empty(); }));
  EXPECT_EQ(opened, std::vector<std::string>{song});
  EXPECT_EQ(player.length_ms(), kSongMs);
}

TEST_F(AudioSongPlayerTest, WhatCannotBePlayedSaysWhyAndLeavesTheSongPlaying) {
  audio_test::TempDir dir;
  const std::string locked = dir.write("locked.mp3", audio_test::fixture_bytes("cbr_44k_stereo.mp3"));
  const testing_support::LockedFile locked_file(locked);
  // Each kind of failure is tried while the first song plays; every case must report its reason
  // and leave that song's length, sound and advancing position as they were.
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
  cases.push_back({"/dev/null", OpenResult::not_mpeg_audio});
#endif
  ASSERT_EQ(open(song), OpenResult::opened);
  player.play(-1);
  for (const auto& [path, result] : cases) {
    SCOPED_TRACE(path);
    const std::int32_t before = player.position_ms();
    EXPECT_EQ(open(path), result);
    EXPECT_EQ(player.length_ms(), kSongMs);
    EXPECT_FALSE(silent(pump(kTenthOfASecond))) << "the song plays on";
    // A strictly later position shows that the song kept moving through each failed open.
    EXPECT_GT(player.position_ms(), before);
  }
}

// Once open_now has seen the opening, the exact length is known and the player waits silent at 0
// until play.
TEST_F(AudioSongPlayerTest, OpenKnowsTheExactLengthAndWaitsAtTheStart) {
  const OpenOutcome opening = audio_test::open_now(player, events, song);
  EXPECT_EQ(opening.result, OpenResult::opened);
  EXPECT_EQ(player.length_ms(), kSongMs);
  EXPECT_EQ(player.position_ms(), 0);
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
  EXPECT_EQ(player.position_ms(), 0);
}

TEST_F(AudioSongPlayerTest, PositionFollowsTheFramesPlayed) {
  EXPECT_EQ(open(song), OpenResult::opened);
  player.play(-1);
  EXPECT_FALSE(silent(pump(kMixRate)));
  // A full second of mix frames reads as 1000 ms, and the extra tenth gives 1100.
  EXPECT_EQ(player.position_ms(), 1000);
  pump(kTenthOfASecond);
  EXPECT_EQ(player.position_ms(), 1100);
}

TEST_F(AudioSongPlayerTest, PlayFromAPositionSoundsTheSongFromThere) {
  // A separately scanned decoder supplies the reference samples for the whole song.
  auto decoder = audio_test::scanned(Decoder::open_file(song));
  const std::vector<float> whole = audio_test::decode_rest(*decoder);
  EXPECT_EQ(open(song), OpenResult::opened);
  // The targets go backward as well as forward, so each play must seek from wherever the last one
  // left off.
  for (const std::int32_t from_ms : {1500, 200, 0, 1}) {
    SCOPED_TRACE(from_ms);
    player.play(from_ms);
    EXPECT_EQ(player.position_ms(), from_ms);
    const std::vector<float> heard = pump(kTenthOfASecond);
    // frames_from_ms gives the mix frame; times kMixChannels it indexes the interleaved reference
    // samples.
    const auto start = whole.begin() + frames_from_ms(from_ms) * kMixChannels;
    EXPECT_TRUE(audio_test::same_samples(
        heard, std::vector<float>(start, start + static_cast<std::ptrdiff_t>(heard.size()))));
    EXPECT_EQ(player.position_ms(), from_ms + 100);
  }
}

TEST_F(AudioSongPlayerTest, PauseHoldsThePositionAndResumeGoesOn) {
  EXPECT_EQ(open(song), OpenResult::opened);
  player.play(500);
  pump(kTenthOfASecond);
  player.toggle_pause();
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
  // play(500) plus a tenth gives 600; the paused tenth adds nothing.
  EXPECT_EQ(player.position_ms(), 600);
  player.toggle_pause();
  EXPECT_FALSE(silent(pump(kTenthOfASecond)));
  EXPECT_EQ(player.position_ms(), 700);
}

TEST_F(AudioSongPlayerTest, PlayClearsThePausedState) {
  EXPECT_EQ(open(song), OpenResult::opened);
  player.play(-1);
  player.toggle_pause();
  player.play(-1);  // plays on from 0, paused state cleared
  pump(kTenthOfASecond);
  EXPECT_EQ(player.position_ms(), 100);
  player.toggle_pause();  // so this pauses rather than resumes
  pump(kTenthOfASecond);
  EXPECT_EQ(player.position_ms(), 100);
}

// play(-1) plays on from the current position, which after the rewind is 0, so one tenth reads
// 100.
TEST_F(AudioSongPlayerTest, StopRewindsAndPlayOnStartsOver) {
  EXPECT_EQ(open(song), OpenResult::opened);
  player.play(1000);
  pump(kTenthOfASecond);
  player.stop_and_rewind();
  EXPECT_EQ(player.position_ms(), 0);
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
  EXPECT_EQ(player.position_ms(), 0);
  player.play(-1);
  pump(kTenthOfASecond);
  EXPECT_EQ(player.position_ms(), 100);
}

TEST_F(AudioSongPlayerTest, TheEndStopsPlaybackAndThePositionStaysThere) {
  EXPECT_EQ(open(song), OpenResult::opened);
  // Starting at 2394 ms and pumping a full second runs past the end; the position stops at 2494,
  // not 3394.
  player.play(kSongMs - 100);
  pump(kMixRate);
  EXPECT_EQ(player.position_ms(), kSongMs);
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
  player.play(-1);  // plays on from the end: nothing left
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
  EXPECT_EQ(player.position_ms(), kSongMs);
  player.stop_and_rewind();
  EXPECT_EQ(player.position_ms(), 0);
}

TEST_F(AudioSongPlayerTest, PlayBeyondTheEndStaysAtTheEnd) {
  EXPECT_EQ(open(song), OpenResult::opened);
  // 7494 ms is clamped to the song's length before any sound is made.
  player.play(kSongMs + 5000);
  EXPECT_EQ(player.position_ms(), kSongMs);
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
  EXPECT_EQ(player.position_ms(), kSongMs);
}

TEST_F(AudioSongPlayerTest, OpenAgainWhilePlayingStartsFromNothing) {
  EXPECT_EQ(open(song), OpenResult::opened);
  player.play(1000);
  pump(kTenthOfASecond);
  // Reopening the same path while it plays resets to 0 and waits silent instead of carrying on.
  EXPECT_EQ(open(song), OpenResult::opened);
  EXPECT_EQ(player.position_ms(), 0);
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
}

TEST_F(AudioSongPlayerTest, DestroyingThePlayerSilencesTheSong) {
  {
    // Built without a scan opener; it is destroyed at the closing brace while still playing.
    AudioSongPlayer other(engine, events.poster());
    EXPECT_EQ(audio_test::open_now(other, events, song).result, OpenResult::opened);
    other.play(-1);
    EXPECT_FALSE(silent(pump(kTenthOfASecond)));
  }
  // Silence after destruction shows that the player detached its sound from the shared engine.
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
}

TEST_F(AudioSongPlayerTest, AFileChangedWhilePlayingNeverBreaksPlayback) {
  struct Change {
    const char* name;
    void (*apply)(const std::string& path, const audio_test::TempDir& dir);
    bool plays_to_the_end;  // from the descriptor that stays open
  };
  // Deletion and rename change only the name, while resizing to zero takes away the bytes that the
  // open descriptor reads.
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
    pump(kMixRate);
    change.apply(path, dir);
    // Two more seconds exceed the roughly 1.5 s left, so by then playback must have ended, which
    // the silent tenth confirms.
    pump(2 * kMixRate);
    EXPECT_TRUE(silent(pump(kTenthOfASecond)));
    if (change.plays_to_the_end) {
      EXPECT_EQ(player.position_ms(), kSongMs);
    } else {
      // The emptied file ends early: somewhere between the second already played and the full
      // length.
      EXPECT_GE(player.position_ms(), 1000);
      EXPECT_LE(player.position_ms(), kSongMs);
    }
  }
}

}  // namespace
}  // namespace ringlark
