#include "platform/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/audio_song_player.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/engine_preview_player.h"
#include "support/scoped_env.h"

namespace ringlark {
namespace {

using testing_support::ScopedEnv;

// Waits, for a bounded time, until the output's own thread has moved the song on.
bool advances_by_itself(AudioEngine& engine) {
  audio_test::EventQueue events;
  AudioSongPlayer player(engine, events.poster());
  EXPECT_EQ(audio_test::open_now(player, events, audio_test::fixture("cbr_44k_stereo.mp3")).result,
            OpenResult::opened);
  player.play(-1);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (player.position_ms() <= 0 && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return player.position_ms() > 0;
}

TEST(AudioEngine, ChoosesItsOutputAndPlaysInRealTimeThroughIt) {
  struct Case {
    const char* ringlark_audio;  // null: unset
    const char* sdl_driver;      // null: SDL's own choice
    AudioEngine::OutputKind expected;
  };
  const Case cases[] = {
      // Chosen also where a device would open.
      {"null", "dummy", AudioEngine::OutputKind::null_real_time},
      // No device: the null output stands in.
      {nullptr, "no_such_driver", AudioEngine::OutputKind::null_real_time},
      // SDL's dummy driver plays in real time with no sound card.
      {nullptr, "dummy", AudioEngine::OutputKind::device},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ringlark_audio ? c.ringlark_audio : "-") + " " +
                 (c.sdl_driver ? c.sdl_driver : "-"));
    ScopedEnv audio("RINGLARK_AUDIO", c.ringlark_audio);
    ScopedEnv driver("SDL_AUDIODRIVER", c.sdl_driver);
    AudioEngine engine;
    EXPECT_EQ(engine.output_kind(), c.expected);
    EXPECT_TRUE(advances_by_itself(engine));
  }
}

// An engine with both players sounding through it.
struct SoundingEngine {
  AudioEngine engine;
  audio_test::EventQueue events;
  AudioSongPlayer song{engine, events.poster()};
  EnginePreviewPlayer preview{engine};
};

TEST(AudioEngine, ShutsDownWhileBothPlayersSound) {
  for (const char* driver_name : {"dummy", "no_such_driver"}) {
    SCOPED_TRACE(driver_name);
    ScopedEnv audio("RINGLARK_AUDIO", nullptr);
    ScopedEnv driver("SDL_AUDIODRIVER", driver_name);
    auto sounding = std::make_unique<SoundingEngine>();
    ASSERT_EQ(
        audio_test::open_now(sounding->song, sounding->events, audio_test::fixture("cbr_44k_stereo.mp3"))
            .result,
        OpenResult::opened);
    sounding->song.play(-1);
    sounding->preview.play_bytes(audio_test::fixture_bytes("mono_22k.mp3"), 100);
    sounding->preview.wait_until_started();
    ASSERT_TRUE(sounding->preview.is_sounding());

    // The players go first, then the engine joins its threads; a hang is reported, not waited out.
    auto shut_down = std::make_shared<std::promise<void>>();
    std::future<void> shut = shut_down->get_future();
    std::thread([sounding = std::move(sounding), shut_down]() mutable {
      sounding.reset();
      shut_down->set_value();
    }).detach();
    EXPECT_EQ(shut.wait_for(std::chrono::seconds(30)), std::future_status::ready)
        << "the engine did not shut down within 30 s";
  }
}

TEST(AudioEngine, OnlyThePumpedEngineCanBePumped) {
  ScopedEnv audio("RINGLARK_AUDIO", "null");
  AudioEngine real_time;
  EXPECT_TRUE(real_time.pump(100).empty());
  AudioEngine pumped(pumped_output);
  EXPECT_EQ(pumped.output_kind(), AudioEngine::OutputKind::null_pumped);
  EXPECT_EQ(pumped.pump(100).size(), 200U);
}

}  // namespace
}  // namespace ringlark
