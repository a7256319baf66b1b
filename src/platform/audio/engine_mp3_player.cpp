/*
 * Plays MP3s on the audio engine: each request stops the previous one, then a worker thread opens
 * and scans the decoder and hands a voice to the engine. A counter under the mutex numbers the
 * requests, so that only the latest one may start to sound.
 */
#include "platform/audio/engine_mp3_player.h"

#include <utility>

#include "platform/audio/pcm_format.h"

namespace ringlark {

EngineMp3Player::EngineMp3Player(AudioEngine& engine) : engine_(engine) {}

EngineMp3Player::~EngineMp3Player() { stop(); }

void EngineMp3Player::play_file(const std::string& path, int times) {
  request([path] { return Decoder::open_file(path); }, times);
}

void EngineMp3Player::play_bytes(const ByteBuffer& bytes, int times) {
  request([bytes] { return Decoder::open_bytes(bytes); }, times);
}

void EngineMp3Player::stop() {
  std::lock_guard lock(mutex_);
  // Raising the count makes any request still waiting on the worker fail its ticket check.
  ++requests_;
  if (voice_) engine_.remove(*voice_);
  voice_.reset();
}

void EngineMp3Player::wait_until_started() { worker_.wait_until_idle(); }

void EngineMp3Player::request(std::function<std::unique_ptr<Decoder>()> open, int times) {
  stop();
  if (times < 1) return;
  std::uint64_t ticket = 0;
  {
    std::lock_guard lock(mutex_);
    ticket = requests_;
  }
  worker_.post([this, open = std::move(open), times, ticket] {
    std::unique_ptr<Decoder> decoder = open();
    if (!decoder || !decoder->scan()) return;
    auto voice = std::make_shared<Voice>(std::move(decoder), times);
    voice->play_on();
    std::lock_guard lock(mutex_);
    // A request superseded while it was opening or scanning is dropped here, before the engine
    // ever gets its voice.
    if (ticket == requests_ && engine_.add(voice)) voice_ = std::move(voice);
  });
}

std::int32_t EngineMp3Player::position_ms() const {
  std::lock_guard lock(mutex_);
  if (!voice_) return -1;
  return static_cast<std::int32_t>(ms_from_frames(voice_->position_frames(engine_.latency_frames())));
}

bool EngineMp3Player::is_sounding() const {
  std::lock_guard lock(mutex_);
  return voice_ && voice_->is_playing();
}

}  // namespace ringlark
