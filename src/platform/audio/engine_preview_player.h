#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/byte_buffer.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/background_worker.h"
#include "platform/audio/decoder.h"
#include "platform/audio/voice.h"
#include "platform/preview_player.h"

namespace ringlark {

// The preview player on the audio engine, beside the song player. Opening and scanning run on
// the player's own thread, decoding and output on the engine's: a request returns at once and
// sounds a moment later. The engine must outlive the player.
class EnginePreviewPlayer final : public PreviewPlayer {
 public:
  explicit EnginePreviewPlayer(AudioEngine& engine);
  ~EnginePreviewPlayer() override;  // stops what sounds
  EnginePreviewPlayer(const EnginePreviewPlayer&) = delete;
  EnginePreviewPlayer& operator=(const EnginePreviewPlayer&) = delete;

  // `times` below 1 plays nothing (after stopping the previous request, like any request).
  void play_file(const std::string& path, int times) override;
  void play_bytes(const ByteBuffer& bytes, int times) override;
  void stop() override;  // also drops the requests that have not started to sound yet

  // Waits until the requests made so far sound or have failed: for callers that need the sound
  // at once (tests, benchmarks).
  void wait_until_started();

  // Thread-safe. The position heard within the current play, -1 when no request plays or
  // has played since the last stop; it stays at the end once the last play is over.
  std::int32_t position_ms() const;
  bool is_sounding() const;

 private:
  // Stops what sounds and, on the worker, opens what `open` gives to play it `times` times.
  void request(std::function<std::unique_ptr<Decoder>()> open, int times);

  AudioEngine& engine_;
  mutable std::mutex mutex_;
  std::shared_ptr<Voice> voice_;
  std::uint64_t requests_ = 0;  // with mutex_: only the last request may start to sound
  BackgroundWorker worker_;     // last: its tasks use everything above
};

}  // namespace ringlark
