#include "platform/audio/audio_media_player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/decoder.h"
#include "platform/audio/pcm_format.h"

namespace ringlark {
namespace {

using audio_test::fixture;
using audio_test::silent;

constexpr std::int32_t kSongMs = 2494;  // cbr_44k_stereo.mp3: 110000 frames
constexpr std::size_t kTenthOfASecond = kMixRate / 10;

// The song player on an engine that advances only when the test pumps it.
class AudioMediaPlayerTest : public ::testing::Test {
 protected:
  std::vector<float> pump(std::size_t frames) { return engine.pump(frames); }
  // Opens and waits until the song is open and its length known, as the handlers see it then.
  void open(const std::string& path) {
    player.open(path);
    player.length_ms();
  }

  AudioEngine engine{pumped_output};
  audio_test::EventQueue events;
  AudioMediaPlayer player{engine, events.poster()};
  std::string song = fixture("cbr_44k_stereo.mp3");
};

TEST_F(AudioMediaPlayerTest, NothingOpenAnswersLengthZeroAndPositionMinusOne) {
  audio_test::TempDir dir;
  for (const std::string& path : {std::string(), dir.path("missing.mp3"), fixture("wav_named.mp3")}) {
    SCOPED_TRACE(path);
    open(song);
    player.play(-1);
    open(path);  // closes the song first
    player.play(-1);
    player.toggle_pause();
    player.stop_and_rewind();
    EXPECT_EQ(player.length_ms(), 0);
    EXPECT_EQ(player.length_seconds(), 0);
    EXPECT_EQ(player.position_ms(), -1);
    EXPECT_EQ(player.frames().get(), nullptr) << "no frames of the song closed before";
    EXPECT_TRUE(silent(pump(kTenthOfASecond)));
  }
}

TEST_F(AudioMediaPlayerTest, OpenKnowsTheExactLengthAndWaitsAtTheStart) {
  open(song);
  EXPECT_EQ(player.length_ms(), kSongMs);
  EXPECT_EQ(player.length_seconds(), 2);
  EXPECT_EQ(player.position_ms(), 0);
  ASSERT_NE(player.frames().get(), nullptr);
  EXPECT_EQ(player.frames().get()->samples_per_frame, 1152);
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
  EXPECT_EQ(player.position_ms(), 0);
}

TEST_F(AudioMediaPlayerTest, OpeningTellsWhenTheSongIsOpenAndWhenItsLengthIsKnown) {
  struct Case {
    std::string path;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      // The Info frame tells the length at once; the scan agrees and says nothing more.
      {song, {"opened", "length known"}},
      // Without one the length waits for the scan.
      {fixture("cbr320_untagged.mp3"), {"opened", "length known"}},
      {fixture("wav_named.mp3"), {"failed"}},
      {"", {"failed"}},
  };
  std::vector<std::string> seen;
  player.on_opened([&](bool opened) { seen.push_back(opened ? "opened" : "failed"); });
  player.on_length_known([&] { seen.push_back("length known"); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    seen.clear();
    player.open(c.path);
    EXPECT_TRUE(seen.empty()) << "events come through the queue of the player's thread";
    player.frames().wait();  // the last thing the opening does
    events.deliver();
    EXPECT_EQ(seen, c.events);
  }
  EXPECT_EQ(player.length_ms(), 0);
}

TEST_F(AudioMediaPlayerTest, EventsOfASongClosedMeanwhileAreDropped) {
  std::vector<std::string> seen;
  player.on_opened([&](bool opened) { seen.push_back(opened ? "opened" : "failed"); });
  player.open(song);
  player.frames().wait();
  player.open(fixture("wav_named.mp3"));
  player.frames().wait();
  events.deliver();
  EXPECT_EQ(seen, std::vector<std::string>{"failed"});
}

TEST_F(AudioMediaPlayerTest, CallsWhileTheSongOpensTakeEffectOnceItIsOpen) {
  // Whether the song is open by the time of each call or not, the outcome is the same.
  player.open(song);
  player.play(1500);
  player.toggle_pause();
  EXPECT_EQ(player.position_ms(), 1500);
  EXPECT_EQ(player.length_ms(), kSongMs);
  EXPECT_TRUE(silent(pump(kTenthOfASecond))) << "paused";
  player.toggle_pause();
  EXPECT_FALSE(silent(pump(kTenthOfASecond)));
  EXPECT_EQ(player.position_ms(), 1600);

  player.open(song);
  player.play(-1);
  player.stop_and_rewind();
  EXPECT_EQ(player.length_ms(), kSongMs);
  EXPECT_TRUE(silent(pump(kTenthOfASecond))) << "stopped";
  EXPECT_EQ(player.position_ms(), 0);
}

TEST_F(AudioMediaPlayerTest, PositionFollowsTheFramesPlayed) {
  open(song);
  player.play(-1);
  EXPECT_FALSE(silent(pump(kMixRate)));
  EXPECT_EQ(player.position_ms(), 1000);
  pump(kTenthOfASecond);
  EXPECT_EQ(player.position_ms(), 1100);
}

TEST_F(AudioMediaPlayerTest, PlayFromAPositionSoundsTheSongFromThere) {
  auto decoder = audio_test::scanned(Decoder::open_file(song));
  const std::vector<float> whole = audio_test::decode_rest(*decoder);
  open(song);
  for (const std::int32_t from_ms : {1500, 200, 0, 1}) {
    SCOPED_TRACE(from_ms);
    player.play(from_ms);
    EXPECT_EQ(player.position_ms(), from_ms);
    const std::vector<float> heard = pump(kTenthOfASecond);
    const auto start = whole.begin() + frames_from_ms(from_ms) * kMixChannels;
    EXPECT_TRUE(audio_test::same_samples(
        heard, std::vector<float>(start, start + static_cast<std::ptrdiff_t>(heard.size()))));
    EXPECT_EQ(player.position_ms(), from_ms + 100);
  }
}

TEST_F(AudioMediaPlayerTest, PauseHoldsThePositionAndResumeGoesOn) {
  open(song);
  player.play(500);
  pump(kTenthOfASecond);
  player.toggle_pause();
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
  EXPECT_EQ(player.position_ms(), 600);
  player.toggle_pause();
  EXPECT_FALSE(silent(pump(kTenthOfASecond)));
  EXPECT_EQ(player.position_ms(), 700);
}

TEST_F(AudioMediaPlayerTest, PlayClearsThePausedState) {
  open(song);
  player.play(-1);
  player.toggle_pause();
  player.play(-1);  // plays on from 0, paused state cleared
  pump(kTenthOfASecond);
  EXPECT_EQ(player.position_ms(), 100);
  player.toggle_pause();  // so this pauses rather than resumes
  pump(kTenthOfASecond);
  EXPECT_EQ(player.position_ms(), 100);
}

TEST_F(AudioMediaPlayerTest, StopRewindsAndPlayOnStartsOver) {
  open(song);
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

TEST_F(AudioMediaPlayerTest, TheEndStopsPlaybackAndThePositionStaysThere) {
  open(song);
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

TEST_F(AudioMediaPlayerTest, PlayBeyondTheEndStaysAtTheEnd) {
  open(song);
  player.play(kSongMs + 5000);
  EXPECT_EQ(player.position_ms(), kSongMs);
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
  EXPECT_EQ(player.position_ms(), kSongMs);
}

TEST_F(AudioMediaPlayerTest, OpenAgainWhilePlayingStartsFromNothing) {
  open(song);
  player.play(1000);
  pump(kTenthOfASecond);
  open(song);
  EXPECT_EQ(player.position_ms(), 0);
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
}

TEST_F(AudioMediaPlayerTest, DestroyingThePlayerSilencesTheSong) {
  {
    AudioMediaPlayer other(engine, events.poster());
    other.open(song);
    other.play(-1);
    other.length_ms();
    EXPECT_FALSE(silent(pump(kTenthOfASecond)));
  }
  EXPECT_TRUE(silent(pump(kTenthOfASecond)));
}

TEST_F(AudioMediaPlayerTest, AFileChangedWhilePlayingNeverBreaksPlayback) {
  struct Change {
    const char* name;
    void (*apply)(const std::string& path, const audio_test::TempDir& dir);
    bool plays_to_the_end;  // from the descriptor that stays open
  };
  const Change changes[] = {
      {"deleted", [](const std::string& path, const auto&) { std::filesystem::remove(path); }, true},
      {"replaced by another file",
       [](const std::string& path, const auto& dir) {
         std::filesystem::rename(dir.write("other.mp3", audio_test::fixture_bytes("mono_22k.mp3")), path);
       },
       true},
      {"emptied in place",
       [](const std::string& path, const auto&) { std::filesystem::resize_file(path, 0); }, false},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    audio_test::TempDir dir;
    const std::string path = dir.write("song.mp3", audio_test::fixture_bytes("cbr_44k_stereo.mp3"));
    open(path);
    player.play(-1);
    pump(kMixRate);
    change.apply(path, dir);
    pump(2 * kMixRate);
    EXPECT_TRUE(silent(pump(kTenthOfASecond)));
    if (change.plays_to_the_end) {
      EXPECT_EQ(player.position_ms(), kSongMs);
    } else {
      EXPECT_GE(player.position_ms(), 1000);
      EXPECT_LE(player.position_ms(), kSongMs);
    }
  }
}

}  // namespace
}  // namespace ringlark
