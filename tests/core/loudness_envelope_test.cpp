/*
 * Tests LoudnessEnvelopeBuilder, which turns a stream of float samples into one peak per span of
 * time. Samples go in through add, in pieces of any size. take_completed hands over the spans
 * finished so far, and take_rest gives the peak of the last, partial span once.
 */
#include "core/loudness_envelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace ringlark {
namespace {

TEST(LoudnessEnvelopeBuilder, EachSpanHoldsThePeakOfItsSamplesWhateverThePieces) {
  struct Case {
    const char* name;
    std::int64_t rate;
    std::int32_t span_ms;
    std::vector<float> samples;
    std::vector<std::size_t> pieces;  // sizes the samples are fed in
    std::vector<float> completed;
    std::vector<float> rest;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Spans are placed by time. At 20 samples a second a 100 ms span holds 2 samples, so 0.1 and
  // -0.5 give a peak of 0.5, taken without sign, and 0.9 is left over as the rest. Values above 1
  // give 1.0 and NaN gives 0.0. A rate or span of 0 gives no spans.
  const Case cases[] = {
      {"spans of 2 samples", 20, 100, {0.1f, -0.5f, 0.2f, 0.3f, 0.9f}, {5}, {0.5f, 0.3f}, {0.9f}},
      {"the same one sample at a time",
       20,
       100,
       {0.1f, -0.5f, 0.2f, 0.3f, 0.9f},
       {1, 1, 1, 1, 1},
       {0.5f, 0.3f},
       {0.9f}},
      {"a piece across spans", 20, 100, {0.1f, -0.5f, 0.2f, 0.3f, 0.9f}, {3, 2}, {0.5f, 0.3f}, {0.9f}},
      {"ends on a span's end", 20, 100, {0.1f, -0.5f, 0.2f, 0.3f}, {4}, {0.5f, 0.3f}, {}},
      // 30 samples a second in 100 ms spans: 3 samples each.
      {"whole samples per span", 30, 100, {0.f, 0.f, 0.4f, 0.6f, 0.f, 0.f}, {6}, {0.4f, 0.6f}, {}},
      // 15 a second: span 0 holds samples 0 and 1 (0 and 66.7 ms), span 1 sample 2 (133 ms).
      {"spans of unequal counts", 15, 100, {0.2f, 0.3f, 0.4f, 0.5f}, {4}, {0.3f, 0.4f}, {0.5f}},
      {"over full scale and not a number", 10, 100, {1.5f, nan, -2.0f}, {3}, {1.0f, 0.0f, 1.0f}, {}},
      {"no rate", 0, 100, {0.5f}, {1}, {}, {}},
      {"no span", 20, 0, {0.5f}, {1}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoudnessEnvelopeBuilder builder(c.rate, c.span_ms);
    std::vector<float> completed;
    std::size_t fed = 0;
    for (const std::size_t piece : c.pieces) {
      builder.add(std::span<const float>(c.samples).subspan(fed, piece));
      fed += piece;
      // Taking after every piece shows that spans come out as soon as they are complete, not only
      // at the end.
      const std::vector<float> taken = builder.take_completed();
      completed.insert(completed.end(), taken.begin(), taken.end());
    }
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(builder.take_rest(), c.rest);
    EXPECT_TRUE(builder.take_rest().empty()) << "the rest is given once";
  }
}

TEST(LoudnessEnvelopeBuilder, SpansFollowSongTimeOverAnHour) {
  // 11025 samples a second do not divide into 100 ms spans: the spans must not drift.
  constexpr std::int64_t rate = 11025;
  LoudnessEnvelopeBuilder builder(rate, 100);
  std::vector<float> second(rate, 0.0f);
  std::vector<float> peaks;
  for (int s = 0; s < 3600; ++s) {
    second[0] = s == 3599 ? 1.0f : 0.0f;  // a click at the start of the last second
    builder.add(second);
    const std::vector<float> taken = builder.take_completed();
    peaks.insert(peaks.end(), taken.begin(), taken.end());
  }
  // An hour is a whole number of spans, so nothing is left partial.
  EXPECT_TRUE(builder.take_rest().empty());
  ASSERT_EQ(peaks.size(), 36000u);
  // The click at the start of second 3599 falls in span 3599 × 10 = 35990; if the spans drifted it
  // would land in a neighbouring span.
  EXPECT_EQ(peaks[35990], 1.0f);
  EXPECT_EQ(std::count(peaks.begin(), peaks.end(), 0.0f), 35999);
}

}  // namespace
}  // namespace ringlark
