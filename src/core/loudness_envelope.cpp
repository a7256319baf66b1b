/*
 * Folds a stream of float samples into one peak per fixed span of time. add() scans each piece
 * only up to the current span's end sample, closes the span there and queues its peak.
 * take_completed() hands out the queued peaks, and take_rest() first closes a partly filled span.
 */
#include "core/loudness_envelope.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ringlark {
namespace {

// The first sample at or after `ms` milliseconds.
std::int64_t first_sample_at(std::int64_t ms, std::int64_t sample_rate) {
  // Rounds up, so a boundary that falls between samples goes to the later one: at 44100 Hz, 1 ms
  // gives (44100 + 999) / 1000 = 45.
  return (ms * sample_rate + 999) / 1000;
}

}  // namespace

LoudnessEnvelopeBuilder::LoudnessEnvelopeBuilder(std::int64_t sample_rate, std::int32_t span_ms)
    : sample_rate_(sample_rate), span_ms_(span_ms), span_end_(first_sample_at(span_ms, sample_rate)) {}

void LoudnessEnvelopeBuilder::add(std::span<const float> samples) {
  if (sample_rate_ < 1 || span_ms_ < 1) return;
  std::size_t next = 0;
  while (next < samples.size()) {
    // When two span ends land on the same sample (a low rate with a short span), room is 0 and the
    // span closes below with peak 0.
    const auto room = static_cast<std::size_t>(span_end_ - samples_);
    const std::size_t count = std::min(room, samples.size() - next);
    for (const float sample : samples.subspan(next, count)) {
      const float magnitude = std::isnan(sample) ? 0.0f : std::fabs(sample);
      peak_ = std::max(peak_, magnitude);
    }
    span_has_samples_ = span_has_samples_ || count > 0;
    next += count;
    samples_ += static_cast<std::int64_t>(count);
    if (samples_ == span_end_) {
      // Clamped so samples beyond full scale still give a peak of at most 1.
      completed_.push_back(std::min(peak_, 1.0f));
      peak_ = 0.0f;
      span_has_samples_ = false;
      ++span_index_;
      span_end_ = first_sample_at((span_index_ + 1) * span_ms_, sample_rate_);
    }
  }
}

std::vector<float> LoudnessEnvelopeBuilder::take_completed() { return std::exchange(completed_, {}); }

std::vector<float> LoudnessEnvelopeBuilder::take_rest() {
  if (span_has_samples_) {
    completed_.push_back(std::min(peak_, 1.0f));
    peak_ = 0.0f;
    span_has_samples_ = false;
  }
  return take_completed();
}

}  // namespace ringlark
