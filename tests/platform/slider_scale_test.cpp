#include "platform/slider_scale.h"

#include <gtest/gtest.h>
#include <QStyle>

#include <cstdint>
#include <vector>

namespace ringlark {
namespace {

TEST(SliderScale, WholeSecondsLieOnTheStylesTicksAndTimesBetweenThem) {
  struct Case {
    std::int32_t maximum;
    int span;
  };
  // Fewer seconds than pixels, more (a 100-minute song), and one-pixel ticks.
  const Case cases[] = {{10, 450}, {207, 450}, {6'000, 450}, {450, 450}, {32'767, 200}};
  for (const Case& c : cases) {
    const SliderScale scale{11, c.span, 1, c.maximum};
    for (std::int32_t second = 1; second <= c.maximum; ++second) {
      const int tick = 11 + QStyle::sliderPositionFromValue(1, c.maximum, second, c.span);
      ASSERT_EQ(scale.x_of_ms(std::int64_t{second} * 1000), tick) << second << " of " << c.maximum;
      if (second == c.maximum) continue;
      const int next = 11 + QStyle::sliderPositionFromValue(1, c.maximum, second + 1, c.span);
      const int between = scale.x_of_ms(std::int64_t{second} * 1000 + 500);
      ASSERT_GE(between, tick);
      ASSERT_LE(between, next);
    }
  }
}

TEST(SliderScale, TimesOutsideTheRangeStandAtItsEnds) {
  const SliderScale scale{10, 400, 1, 100};
  struct Case {
    std::int64_t ms;
    int x;
  };
  const Case cases[] = {{0, 10},        {999, 10},      {1'000, 10}, {61'500, 10 + 244},
                        {100'000, 410}, {100'999, 410}, {-5, 10},    {50'000'000, 410}};
  for (const Case& c : cases) EXPECT_EQ(scale.x_of_ms(c.ms), c.x) << c.ms;
  EXPECT_EQ((SliderScale{10, 400, 5, 5}.x_of_ms(5'000)), 10) << "an empty range";
  EXPECT_EQ((SliderScale{10, 0, 1, 100}.x_of_ms(50'000)), 10) << "no span";
}

TEST(SliderScale, EachPixelGivesTheTimeWhoseLineLiesThere) {
  struct Case {
    SliderScale scale;
    int x;
    std::int32_t ms;
  };
  const Case cases[] = {
      {{10, 400, 1, 100}, 10, 1'000},        {{10, 400, 1, 100}, 254, 61'390},  // 244 px of 247.5 ms
      {{10, 400, 1, 100}, 410, 100'000},     {{10, 400, 1, 100}, 9, 1'000},     // before the first tick
      {{10, 400, 1, 100}, 500, 100'000},     {{11, 450, 1, 207}, 227, 99'880},
      {{11, 450, 1, 6'000}, 236, 3'000'500}, {{10, 400, 5, 5}, 200, 5'000},  // an empty range
      {{10, 0, 1, 100}, 200, 1'000},                                         // no span
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.scale.ms_of_x(c.x), c.ms) << c.x << " on " << c.scale.minimum_seconds << ".."
                                          << c.scale.maximum_seconds << " over " << c.scale.span;
  }
  // Back and forth: a line drawn at the time of a pixel lies on that pixel.
  for (const SliderScale scale :
       {SliderScale{11, 450, 1, 207}, SliderScale{11, 450, 1, 6'000}, SliderScale{11, 450, 1, 2}}) {
    for (int x = 11; x <= 461; ++x) ASSERT_EQ(scale.x_of_ms(scale.ms_of_x(x)), x) << scale.maximum_seconds;
  }
}

TEST(ColumnPeaks, EachColumnTakesTheLargestPeakItShows) {
  struct Case {
    const char* name;
    SliderScale scale;
    std::vector<float> peaks;
    std::int32_t span_ms;
    int width;
    std::vector<float> columns;
  };
  const Case cases[] = {
      // 0..10 s over 10 pixels: column x shows the second about its tick, from x - 0.5 s to
      // x + 0.5 s, so column 0 takes the first five peaks and column 1 the next ten.
      {"many peaks per column",
       {0, 10, 0, 10},
       {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.2f, 0.3f},
       100,
       12,
       {0.5f, 0.9f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // 0..2 s over 8 pixels: each 500 ms peak covers two columns.
      {"a peak wider than a column",
       {0, 8, 0, 2},
       {0.5f, 0.25f, 1.0f, 0.75f},
       500,
       9,
       {0.5f, 0.5f, 0.25f, 0.25f, 1.0f, 1.0f, 0.75f, 0.75f, 0}},
      {"peaks past the range pile on its end",
       {0, 4, 0, 1},
       {0.5f, 0.25f, 0.75f},
       500,
       5,
       {0.5f, 0.5f, 0.25f, 0.25f, 0.75f}},
      {"no peaks", {0, 4, 0, 1}, {}, 500, 3, {0, 0, 0}},
      {"no span", {0, 4, 0, 1}, {0.5f}, 0, 3, {0, 0, 0}},
      {"no width", {0, 4, 0, 1}, {0.5f}, 100, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(column_peaks(c.scale, c.peaks, c.span_ms, c.width), c.columns) << c.name;
  }
}

}  // namespace
}  // namespace ringlark
