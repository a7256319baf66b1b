#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ringlark {

// A song's loudness over time: the peak amplitude (0..1) of each span of span_ms from its start.
struct LoudnessEnvelope {
  std::int32_t span_ms = 100;
  std::vector<float> peaks;
};

// Builds the peaks from mono samples at `sample_rate` fed in order, in pieces of any size. The
// span with index i holds the samples from i x span_ms up to (i + 1) x span_ms milliseconds
// (sample s lies at s x 1000 / sample_rate ms). A peak is the largest magnitude in its span, at
// most 1; a sample that is not a number counts as 0. A rate or span below 1 makes no peaks.
class LoudnessEnvelopeBuilder {
 public:
  LoudnessEnvelopeBuilder(std::int64_t sample_rate, std::int32_t span_ms);

  void add(std::span<const float> samples);
  // The peaks of the spans completed since the last call.
  std::vector<float> take_completed();
  // Then the last span, when samples fell into it, as if the song ended there.
  std::vector<float> take_rest();

 private:
  std::int64_t sample_rate_;
  std::int32_t span_ms_;
  std::int64_t samples_ = 0;     // fed so far
  std::int64_t span_index_ = 0;  // of the span being filled
  std::int64_t span_end_ = 0;    // the first sample past it
  float peak_ = 0.0f;            // of the span being filled
  bool span_has_samples_ = false;
  std::vector<float> completed_;
};

}  // namespace ringlark
