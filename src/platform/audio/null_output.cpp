#include "platform/audio/null_output.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/audio/pcm_format.h"

namespace ringlark {

namespace {

// Nothing is heard, so nothing needs a short period: five wake-ups a second cost next to nothing,
// and the latency below keeps the positions exact.
constexpr std::chrono::milliseconds kPeriod{200};
constexpr std::size_t kPeriodFrames = kMixRate / 5;
// A device drops what it could not play during a stall (a debugger, a suspended machine)
// rather than racing to catch up; so does this output beyond this much.
constexpr std::chrono::milliseconds kMaxCatchUp{2 * kPeriod};

}  // namespace

NullOutput::NullOutput(Mixer& mixer) : mixer_(mixer), thread_([this] { run(); }) {}

NullOutput::~NullOutput() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

std::int64_t NullOutput::latency_frames() const {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const std::int64_t ahead_ns = block_end_ns_.load() - std::chrono::nanoseconds(now).count();
  return std::clamp<std::int64_t>(ahead_ns * kMixRate / 1'000'000'000, 0, kPeriodFrames);
}

void NullOutput::run() {
  std::vector<float> sink(kPeriodFrames * kMixChannels);
  // Deadlines on a fixed grid, so that oversleeping one period does not slow the stream down.
  auto due = std::chrono::steady_clock::now();
  std::unique_lock lock(mutex_);
  while (true) {
    due += kPeriod;
    if (wake_.wait_until(lock, due, [this] { return stopping_; })) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - due > kMaxCatchUp) due = now;
    lock.unlock();
    // The block now taken is heard over the next period.
    block_end_ns_ =
        std::chrono::nanoseconds((std::chrono::steady_clock::now() + kPeriod).time_since_epoch()).count();
    mixer_.mix(sink.data(), kPeriodFrames);
    lock.lock();
  }
}

}  // namespace ringlark
