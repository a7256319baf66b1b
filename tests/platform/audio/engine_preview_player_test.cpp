/*
 * Tests the preview player on an engine whose output advances only when the test pumps it. Each
 * test asks the player to play a fixture's file or bytes some number of times, and calls
 * wait_until_started before pumping. It then compares what the engine mixes against samples
 * decoded once from the same fixture. Some tests put a song player or further preview players on
 * the same engine to check that sounds add up sample by sample and that the mix is clipped to full
 * scale.
 */
#include "platform/audio/engine_preview_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_song_player.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/decoder.h"
#include "platform/audio/pcm_format.h"

namespace ringlark {
namespace {

using audio_test::fixture;
using audio_test::fixture_bytes;
using audio_test::silent;

// Frames in 100 ms at the mix rate, the unit most pumps here use; one such pump past a play's end
// is what makes PositionRestartsWithEachPlay expect 100 ms.
constexpr std::size_t kTenthOfASecond = kMixRate / 10;

// Reference samples for the comparisons: the whole fixture decoded through a scanned Decoder, in
// the form the engine's pumped output is compared with.
std::vector<float> decoded(const std::string& name) {
  const auto decoder = audio_test::scanned(Decoder::open_file(fixture(name)));
  return audio_test::decode_rest(*decoder);
}

// Concatenates `samples` `times` times, so 3 copies of N samples give 3N; zero or fewer times
// gives an empty vector.
std::vector<float> repeated(const std::vector<float>& samples, int times) {
  std::vector<float> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), samples.begin(), samples.end());
  return all;
}

// The preview player on an engine that advances only when the test pumps it.
class EnginePreviewPlayerTest : public ::testing::Test {
 protected:
  // Members initialize in declaration order, so the engine the player holds exists before the
  // player and outlives it.
  AudioEngine engine{pumped_output};
  EnginePreviewPlayer player{engine};
  std::vector<float> ringtone = decoded("mono_22k.mp3");
  // One play of the ringtone in frames, so a pump of exactly this many covers one repetition.
  std::size_t ringtone_frames = audio_test::frames_in(ringtone);
};

TEST_F(EnginePreviewPlayerTest, PlaysAFileTheTimesAskedThenFallsSilent) {
  // Both runs use the same player, so the second request starts afresh after the first has ended.
  for (const int times : {1, 3}) {
    SCOPED_TRACE(times);
    player.play_file(fixture("mono_22k.mp3"), times);
    player.wait_until_started();
    EXPECT_TRUE(player.is_sounding());
    EXPECT_TRUE(audio_test::same_samples(engine.pump(ringtone_frames * static_cast<std::size_t>(times)),
                                         repeated(ringtone, times)));
    EXPECT_TRUE(silent(engine.pump(kTenthOfASecond)));
    EXPECT_FALSE(player.is_sounding());
    // After three plays the position is still one play's length, not three, because it counts
    // within the current repetition.
    EXPECT_EQ(player.position_ms(), ms_from_frames(static_cast<std::int64_t>(ringtone_frames)));
  }
}

TEST_F(EnginePreviewPlayerTest, PlaysBytesAsItPlaysTheirFile) {
  // The same fixture given as bytes must sound sample for sample like the file played twice.
  player.play_bytes(fixture_bytes("mono_22k.mp3"), 2);
  player.wait_until_started();
  EXPECT_TRUE(audio_test::same_samples(engine.pump(ringtone_frames * 2), repeated(ringtone, 2)));
}

TEST_F(EnginePreviewPlayerTest, PositionRestartsWithEachPlay) {
  player.play_file(fixture("mono_22k.mp3"), 2);
  player.wait_until_started();
  // One full play plus 100 ms lands 100 ms into the second repetition, so a position of 100 shows
  // it restarts rather than accumulating.
  engine.pump(ringtone_frames + kTenthOfASecond);
  EXPECT_EQ(player.position_ms(), 100);
}

TEST_F(EnginePreviewPlayerTest, EachRequestStopsThePreviousOneEvenWhenItPlaysNothing) {
  audio_test::TempDir dir;
  // Starts a real play and lets 100 ms sound, then makes `request`; whatever it is, nothing may
  // sound afterwards, and the position reads -1.
  const auto plays_nothing = [&](const char* what, auto request) {
    SCOPED_TRACE(what);
    player.play_file(fixture("mono_22k.mp3"), 1);
    player.wait_until_started();
    engine.pump(kTenthOfASecond);
    request();
    player.wait_until_started();
    EXPECT_FALSE(player.is_sounding());
    EXPECT_EQ(player.position_ms(), -1);
    EXPECT_TRUE(silent(engine.pump(kTenthOfASecond)));
  };
  plays_nothing("missing file", [&] { player.play_file(dir.path("missing.mp3"), 1); });
  plays_nothing("not MPEG audio", [&] { player.play_file(fixture("wav_named.mp3"), 1); });
  plays_nothing("random bytes", [&] { player.play_bytes(audio_test::random_bytes(256 * 1024), 1); });
  plays_nothing("no bytes", [&] { player.play_bytes({}, 1); });
  // A count of zero is a request that plays nothing, yet it still stops the play before it.
  plays_nothing("zero times", [&] { player.play_file(fixture("mono_22k.mp3"), 0); });
  plays_nothing("stop", [&] { player.stop(); });
}

// A request made a tenth of a second into another one starts from the beginning; a song that
// sounds beside them plays on (as over a second click of Preview, which plays the cut's bytes).
TEST_F(EnginePreviewPlayerTest, ANewRequestStartsFromTheBeginning) {
  struct Case {
    const char* what;
    bool beside_the_song;
    std::function<void()> request;
  };
  const Case cases[] = {
      {"the same file again", false, [&] { player.play_file(fixture("mono_22k.mp3"), 1); }},
      {"its bytes, beside the song", true, [&] { player.play_bytes(fixture_bytes("mono_22k.mp3"), 1); }},
  };
  // The song decoded alone, added to the ringtone to build the expected mix when the song plays
  // beside it.
  const std::vector<float> song_alone = decoded("cbr_44k_stereo.mp3");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    audio_test::EventQueue events;
    std::optional<AudioSongPlayer> song;
    if (c.beside_the_song) {
      song.emplace(engine, events.poster());
      ASSERT_EQ(audio_test::open_now(*song, events, fixture("cbr_44k_stereo.mp3")).result,
                OpenResult::opened);
      song->play(-1);
    }
    player.play_file(fixture("mono_22k.mp3"), 1);
    player.wait_until_started();
    // How many samples the first 100 ms produced, used as the offset into the song, which keeps
    // playing across the request.
    const std::size_t first_heard = engine.pump(kTenthOfASecond).size();
    c.request();
    player.wait_until_started();
    // Right after the new request the position is 0, not the 100 ms the earlier play had reached.
    EXPECT_EQ(player.position_ms(), 0);
    const std::vector<float> heard = engine.pump(kTenthOfASecond);
    std::vector<float> expected(ringtone.begin(),
                                ringtone.begin() + static_cast<std::ptrdiff_t>(heard.size()));
    if (song) {
      // Each expected sample is the restarted ringtone plus the song at the point it had reached;
      // e.g. sample 0 of this pump adds song_alone[first_heard].
      for (std::size_t i = 0; i < expected.size(); ++i) expected[i] += song_alone[first_heard + i];
      // Two pumps of 100 ms each, undisturbed by the preview's restart.
      EXPECT_EQ(song->position_ms(), 200) << "the song plays on";
    }
    EXPECT_TRUE(audio_test::same_samples(heard, expected));
  }
}

TEST_F(EnginePreviewPlayerTest, DestroyingThePlayerSilencesIt) {
  {
    // A second player on the same engine; leaving this scope destroys it, after which the next
    // pump must be silent.
    EnginePreviewPlayer other(engine);
    other.play_file(fixture("mono_22k.mp3"), 1);
    other.wait_until_started();
    EXPECT_FALSE(silent(engine.pump(kTenthOfASecond)));
  }
  EXPECT_TRUE(silent(engine.pump(kTenthOfASecond)));
}

TEST_F(EnginePreviewPlayerTest, SoundsTogetherWithTheSong) {
  audio_test::EventQueue events;
  AudioSongPlayer song(engine, events.poster());
  EXPECT_EQ(audio_test::open_now(song, events, fixture("cbr_44k_stereo.mp3")).result, OpenResult::opened);
  song.play(-1);
  player.play_file(fixture("mono_22k.mp3"), 1);
  player.wait_until_started();
  const std::vector<float> heard = engine.pump(kMixRate);
  const std::vector<float> song_alone = decoded("cbr_44k_stereo.mp3");
  // The engine mixes by plain addition with no scaling: each output sample is the song's plus the
  // ringtone's at the same index.
  for (std::size_t i = 0; i < heard.size(); ++i) ASSERT_FLOAT_EQ(heard[i], song_alone[i] + ringtone[i]) << i;
  EXPECT_EQ(song.position_ms(), 1000);
  EXPECT_EQ(player.position_ms(), 1000);
}

TEST_F(EnginePreviewPlayerTest, TheMixIsClippedToFullScale) {
  // Each fixture peaks near 0.32: four of them together exceed full scale.
  std::vector<std::unique_ptr<EnginePreviewPlayer>> players;
  for (int i = 0; i < 4; ++i) {
    players.push_back(std::make_unique<EnginePreviewPlayer>(engine));
    players.back()->play_file(fixture("mono_22k.mp3"), 1);
    players.back()->wait_until_started();
  }
  const std::vector<float> heard = engine.pump(kTenthOfASecond);
  for (std::size_t i = 0; i < heard.size(); ++i)
    ASSERT_FLOAT_EQ(heard[i], std::clamp(4 * ringtone[i], -1.0F, 1.0F)) << i;
  EXPECT_EQ(*std::max_element(heard.begin(), heard.end()), 1.0F);
}

}  // namespace
}  // namespace ringlark
