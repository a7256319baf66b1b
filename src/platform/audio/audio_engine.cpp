/*
 * Owns one mixer and opens its output, either at once as the null output when the environment asks
 * for it, or on a thread that tries SDL and falls back to the real-time null output. open_output()
 * publishes the output and its kind under the mutex and wakes output_kind(), which blocks until
 * then; pump() and latency_frames() read that state.
 */
#include "platform/audio/audio_engine.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/audio/null_output.h"
#include "platform/audio/pcm_format.h"
#include "platform/audio/sdl_output.h"

namespace ringlark {

AudioEngine::AudioEngine() {
  const char* const choice = std::getenv("RINGLARK_AUDIO");
  if (choice != nullptr && std::string_view(choice) == "null") {
    open_output(false);
  } else {
    // The thread captures this; the destructor joins it, so open_output() never runs on a
    // destroyed engine.
    opener_ = std::thread([this] { open_output(true); });
  }
}

// Marked open from the start with no output, so output_kind() gives null_pumped without waiting
// and latency_frames() gives 0.
AudioEngine::AudioEngine(PumpedOutput) : output_open_(true) {}

AudioEngine::~AudioEngine() {
  if (opener_.joinable()) opener_.join();
}

void AudioEngine::open_output(bool device_wanted) {
  // The kind is taken before the fallback is made, so a failed SDL open reports null_real_time.
  std::unique_ptr<AudioOutput> output = device_wanted ? SdlOutput::open(mixer_) : nullptr;
  const OutputKind kind = output ? OutputKind::device : OutputKind::null_real_time;
  if (!output) output = std::make_unique<NullOutput>(mixer_);
  {
    std::lock_guard lock(mutex_);
    output_ = std::move(output);
    output_kind_ = kind;
    output_open_ = true;
  }
  // Notified after the lock is released, waking every caller waiting in output_kind().
  output_opened_.notify_all();
}

AudioEngine::OutputKind AudioEngine::output_kind() const {
  std::unique_lock lock(mutex_);
  output_opened_.wait(lock, [this] { return output_open_; });
  return output_kind_;
}

std::vector<float> AudioEngine::pump(std::size_t frames) {
  // Other engines give an empty result, because pump() does not drive their output.
  if (output_kind() != OutputKind::null_pumped) return {};
  std::vector<float> mixed(frames * kMixChannels);
  mixer_.mix(mixed.data(), frames);
  return mixed;
}

bool AudioEngine::add(std::shared_ptr<Voice> voice) { return mixer_.add(std::move(voice)); }

void AudioEngine::remove(const Voice& voice) { mixer_.remove(voice); }

std::int64_t AudioEngine::latency_frames() const {
  std::lock_guard lock(mutex_);
  return output_ ? output_->latency_frames() : 0;
}

}  // namespace ringlark
