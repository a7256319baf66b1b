#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"

namespace ringlark {

// Stands in for a sound device: pulls the mixed stream in real time on its own thread and drops
// it, so that positions advance exactly as they would with sound. It pulls a long block at a
// time and sleeps in between, and counts the part of the block not yet due as its latency, so
// that the position heard stays exact to the millisecond.
class NullOutput final : public AudioOutput {
 public:
  explicit NullOutput(Mixer& mixer);
  ~NullOutput() override;
  NullOutput(const NullOutput&) = delete;
  NullOutput& operator=(const NullOutput&) = delete;

  std::int64_t latency_frames() const override;

 private:
  void run();

  Mixer& mixer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::atomic<std::int64_t> block_end_ns_{0};  // when the block pulled last is over, steady clock
  std::thread thread_;                         // last, so that it starts after what it uses
};

}  // namespace ringlark
