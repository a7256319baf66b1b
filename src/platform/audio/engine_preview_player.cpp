/*
 * Plays previews on the audio engine: a request stops what sounds and takes the request count as
 * its ticket, and the worker opens, scans and builds the voice off the caller's thread. The engine
 * takes the voice only if no stop or newer request came in meanwhile.
 */
#include "platform/audio/engine_preview_player.h"

#include <utility>

#include "platform/audio/pcm_format.h"

namespace ringlark {

EnginePreviewPlayer::EnginePreviewPlayer(AudioEngine& engine) : engine_(engine) {}

EnginePreviewPlayer::~EnginePreviewPlayer() { stop(); }

void EnginePreviewPlayer::play_file(const std::string& path, int times) {
  request([path] { return Decoder::open_file(path); }, times);
}

void EnginePreviewPlayer::play_bytes(const ByteBuffer& bytes, int times) {
  // The lambda copies the bytes because it runs later on the worker, when the caller's buffer may
  // be gone.
  request([bytes] { return Decoder::open_bytes(bytes); }, times);
}

void EnginePreviewPlayer::stop() {
  std::lock_guard lock(mutex_);
  ++requests_;
  if (voice_) engine_.remove(*voice_);
  voice_.reset();
}

void EnginePreviewPlayer::wait_until_started() { worker_.wait_until_idle(); }

void EnginePreviewPlayer::request(std::function<std::unique_ptr<Decoder>()> open, int times) {
  stop();
  if (times < 1) return;
  std::uint64_t ticket = 0;
  {
    std::lock_guard lock(mutex_);
    ticket = requests_;
  }
  worker_.post([this, open = std::move(open), times, ticket] {
    std::unique_ptr<Decoder> decoder = open();
    // A stream that scan() cannot read through never reaches the engine, and the request ends
    // without sound.
    if (!decoder || !decoder->scan()) return;
    auto voice = std::make_shared<Voice>(std::move(decoder), times);
    voice->play_on();
    std::lock_guard lock(mutex_);
    if (ticket == requests_ && engine_.add(voice)) voice_ = std::move(voice);
  });
}

std::int32_t EnginePreviewPlayer::position_ms() const {
  std::lock_guard lock(mutex_);
  if (!voice_) return -1;
  return static_cast<std::int32_t>(ms_from_frames(voice_->position_frames(engine_.latency_frames())));
}

bool EnginePreviewPlayer::is_sounding() const {
  std::lock_guard lock(mutex_);
  return voice_ && voice_->is_playing();
}

}  // namespace ringlark
