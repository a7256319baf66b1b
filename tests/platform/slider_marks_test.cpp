/*
 * Checks how the program's Slider turns cut marks given in milliseconds into x positions, shades
 * the band between them over the groove, paints the marks, and draws a faint loudness picture. The
 * expected places come from the style itself: tick_x and groove ask the QStyle where a whole
 * second's tick and the groove lie, so the checks follow the style's own layout. Each test builds
 * its own slider and gives it a size and a maximum, because mark positions depend on both. The
 * drawn helper scans a picture for columns with any non-transparent pixel and the rows they reach.
 */
#include <gtest/gtest.h>
#include <QImage>
#include <QRect>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/loudness_envelope.h"
#include "platform/slider.h"

namespace ringlark {
namespace {

// Where the style puts the tick of `second` on a slider from 1 to `maximum`.
int tick_x(const Slider& slider, std::int32_t second) {
  // The thumb's length is taken off the width and half of it added back, so a value is placed at
  // the thumb's centre.
  const int handle_length = slider.style()->pixelMetric(QStyle::PM_SliderLength, nullptr, &slider);
  // Example: at width 472 over 1..100, second 1 lies at handle_length / 2 and second 100 at 472 -
  // handle_length + handle_length / 2.
  return QStyle::sliderPositionFromValue(1, slider.maximum(), second, slider.width() - handle_length) +
         handle_length / 2;
}

QRect groove(const Slider& slider) {
  // The option is filled by hand from the slider's QAbstractSlider range, not
  // Slider::minimum()/maximum(), which the slider tests show can read otherwise.
  QStyleOptionSlider option;
  option.initFrom(&slider);
  option.orientation = Qt::Horizontal;
  option.minimum = slider.QAbstractSlider::minimum();
  option.maximum = slider.QAbstractSlider::maximum();
  option.tickPosition = slider.tickPosition();
  return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &slider);
}

// The window's slider over a 100-second song, with a cut from `start_ms` to `end_ms`.
void mark_a_cut(Slider& slider, std::int32_t start_ms, std::int32_t end_ms) {
  slider.resize(472, 32);
  slider.set_maximum(100);
  // Marks are in milliseconds while the maximum is in seconds: 19'000 ms belongs on tick 19 of
  // 100.
  slider.set_start_mark(start_ms);
  slider.set_end_mark(end_ms);
}

TEST(SliderMarks, EachMarkLiesWhereItsMillisecondsFallOnTheTicks) {
  struct Case {
    std::int32_t length_seconds;
    int width;
    std::int32_t ms;
    std::int32_t tick_at_or_before;  // the mark lies on this tick, or between it and the next
    bool on_the_tick;
  };
  // {100, 472, 61'500, 61, false}: 61.5 s lies between ticks 61 and 62, so the mark must fall
  // strictly between them, not on either.
  const Case cases[] = {
      {100, 472, 61'000, 61, true},         {100, 472, 61'500, 61, false}, {207, 472, 19'000, 19, true},
      {207, 472, 200'250, 200, false},      {100, 300, 99'400, 99, false}, {10, 472, 1'000, 1, true},
      {6'000, 472, 3'000'000, 3'000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ms << " ms of " << c.length_seconds << " s at " << c.width << " px");
    Slider slider;
    slider.resize(c.width, 32);
    slider.set_maximum(c.length_seconds);
    slider.set_start_mark(c.ms);
    // Both marks get the same time so the test can also check that start and end are placed by the
    // same rule.
    slider.set_end_mark(c.ms);
    const int tick = tick_x(slider, c.tick_at_or_before);
    const int next = tick_x(slider, c.tick_at_or_before + 1);
    ASSERT_TRUE(slider.start_mark_x().has_value());
    EXPECT_EQ(slider.start_mark_x(), slider.end_mark_x());
    if (c.on_the_tick) {
      EXPECT_EQ(*slider.start_mark_x(), tick);
    } else {
      EXPECT_GT(*slider.start_mark_x(), tick);
      EXPECT_LT(*slider.start_mark_x(), next);
    }
  }
}

TEST(SliderMarks, TheStretchBetweenTheMarksIsShadedInTheGroove) {
  struct Case {
    const char* name;
    std::optional<std::int32_t> start_ms;
    std::optional<std::int32_t> end_ms;
    bool start_shown;
    bool end_shown;
    std::optional<std::int32_t> band_from_ms;  // nullopt: no band
  };
  // An end before or at the start shows both marks but no band; an end alone, or a negative start
  // that is not shown, shades from 0 ms.
  const Case cases[] = {
      {"both marks", 19'000, 61'500, true, true, 19'000},
      {"an end before the start", 61'500, 19'000, true, true, std::nullopt},
      {"both at the same time", 19'000, 19'000, true, true, std::nullopt},
      {"only a start", 19'000, std::nullopt, true, false, std::nullopt},
      {"only an end: the cut begins at the song's start", std::nullopt, 61'500, false, true, 0},
      {"a start with nothing open", -1, 61'500, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Slider slider;
    slider.resize(472, 32);
    slider.set_maximum(100);
    // Unset fields are never written, so "only a start" leaves the end mark absent.
    if (c.start_ms) slider.set_start_mark(*c.start_ms);
    if (c.end_ms) slider.set_end_mark(*c.end_ms);
    EXPECT_EQ(slider.start_mark_x().has_value(), c.start_shown);
    EXPECT_EQ(slider.end_mark_x().has_value(), c.end_shown);
    const QRect band = slider.selection_band();
    if (!c.band_from_ms) {
      EXPECT_TRUE(band.isEmpty());
      continue;
    }
    EXPECT_EQ(band.left(), slider.scale().x_of_ms(*c.band_from_ms));
    // The band must end exactly at the end mark's x; left() + width() is used because
    // QRect::right() is one pixel less.
    EXPECT_EQ(band.left() + band.width(), *slider.end_mark_x());
    // The band must cover at least the groove's full height.
    EXPECT_LE(band.top(), groove(slider).top()) << "over the groove";
    EXPECT_GE(band.bottom(), groove(slider).bottom());
  }
}

TEST(SliderMarks, MarksKeepTheirTimeWhenTheRangeOrSizeChangesAndGoWhenCleared) {
  Slider slider;
  mark_a_cut(slider, 19'000, 61'000);
  // Changing the maximum after marking moves the marks to the new ticks while keeping their time,
  // e.g. 19 s now lands on tick 19 of 207.
  slider.set_maximum(207);  // the scan found the song longer
  EXPECT_EQ(slider.start_mark_x(), tick_x(slider, 19));
  EXPECT_EQ(slider.end_mark_x(), tick_x(slider, 61));
  slider.resize(300, 32);
  EXPECT_EQ(slider.end_mark_x(), tick_x(slider, 61));
  slider.clear_marks();
  EXPECT_FALSE(slider.start_mark_x().has_value());
  EXPECT_FALSE(slider.end_mark_x().has_value());
  EXPECT_TRUE(slider.selection_band().isEmpty());
}

TEST(SliderMarks, PaintedInTheHighlightColourAtTheirPlaces) {
  Slider slider;
  mark_a_cut(slider, 19'000, 61'500);
  QImage image(slider.size(), QImage::Format_ARGB32_Premultiplied);
  slider.render(&image);
  const QRgb highlight = slider.palette().color(QPalette::Highlight).rgb();
  for (const int x : {*slider.start_mark_x(), *slider.end_mark_x()}) {
    // Only the bottom row is compared, where each mark's column must carry the highlight colour
    // exactly.
    EXPECT_EQ(image.pixel(x, slider.height() - 1), highlight) << x;
  }
}

// The columns of `picture` where anything is drawn, and the rows they reach.
struct Drawn {
  std::vector<int> columns;
  int top = -1;
  int bottom = -1;
};
Drawn drawn(const QImage& picture) {
  Drawn found;
  for (int x = 0; x < picture.width(); ++x) {
    bool any = false;
    for (int y = 0; y < picture.height(); ++y) {
      if (qAlpha(picture.pixel(x, y)) == 0) continue;
      any = true;
      // top starts at -1, so the first drawn row sets it; both stay -1 when nothing is drawn.
      found.top = found.top < 0 ? y : std::min(found.top, y);
      found.bottom = std::max(found.bottom, y);
    }
    if (any) found.columns.push_back(x);
  }
  return found;
}

TEST(SliderLoudness, DrawnFaintlyOverTheSecondsThatHaveIt) {
  Slider slider;
  slider.resize(472, 32);
  slider.set_maximum(100);
  EXPECT_TRUE(drawn(slider.loudness_picture().toImage()).columns.empty()) << "nothing measured yet";
  // Loud from 20 s to 30 s, silent around it, measured up to 50 s.
  LoudnessEnvelope loudness{100, std::vector<float>(500, 0.0f)};
  // With 500 peaks covering 50 s, each stands for 100 ms, so indices 200 to 299 are the stretch
  // from 20 s to 30 s.
  std::fill(loudness.peaks.begin() + 200, loudness.peaks.begin() + 300, 1.0f);
  slider.set_loudness(loudness);
  const QImage picture = slider.loudness_picture().toImage();
  const Drawn found = drawn(picture);
  ASSERT_FALSE(found.columns.empty());
  const int loud_from = slider.scale().x_of_ms(20'000);
  const int loud_to = slider.scale().x_of_ms(30'000);
  // One column of slack is allowed before 20 s.
  EXPECT_GE(found.columns.front(), loud_from - 1);
  EXPECT_LE(found.columns.back(), loud_to);
  // The drawn columns must span at least the pixel distance from 20 s to 30 s.
  EXPECT_GE(found.columns.size(), static_cast<std::size_t>(loud_to - loud_from));
  EXPECT_LT(found.top, groove(slider).top()) << "full scale reaches beyond the groove";
  EXPECT_GT(found.bottom, groove(slider).bottom());
  // Sampled one column inside the loud stretch at mid-height; alpha below 128 means less than half
  // opaque.
  EXPECT_LT(qAlpha(picture.pixel(found.columns.front() + 1, (found.top + found.bottom) / 2)), 128) << "faint";
  // An empty envelope must leave nothing drawn.
  slider.set_loudness({});
  EXPECT_TRUE(drawn(slider.loudness_picture().toImage()).columns.empty()) << "dropped";
}

}  // namespace
}  // namespace ringlark
