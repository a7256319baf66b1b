/*
 * Tests the Slider as a widget: its defaults, how program writes of position and maximum are
 * stored and clamped without raising events, which user actions call the position-changed handler,
 * when its cached tick and loudness pictures are rebuilt, and how little it repaints as the
 * position moves. Its look is checked against a plain QSlider set up with a tick per value.
 * SliderEvents shows a slider and records each position the handler sees; SliderRepaints shows one
 * and records each paint region. The other tests build sliders of their own and compare rendered
 * images or tick columns.
 */
#include "platform/slider.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "core/loudness_envelope.h"

namespace ringlark {
namespace {

// Records each position-changed event with what the handler saw then.
class SliderEvents : public ::testing::Test {
 protected:
  SliderEvents() {
    slider.setGeometry(0, 0, 472, 32);
    slider.show();
    // The handler also checks that position() equals the thumb's sliderPosition, so every user
    // move must store where the thumb stands.
    slider.on_position_changed([this] {
      seen.push_back(slider.position());
      EXPECT_EQ(slider.position(), slider.sliderPosition()) << "the stored position is the thumb's";
    });
  }

  // Where the thumb's centre stands at `value` (by default, at its current position).
  QPoint handle_centre(std::optional<std::int32_t> value = std::nullopt) {
    // Rebuilds the style option in full, with QAbstractSlider's own range, and asks the style
    // where the handle would stand at `value`, so the mouse can be aimed there.
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.subControls = QStyle::SC_All;
    option.orientation = Qt::Horizontal;
    option.minimum = slider.QAbstractSlider::minimum();
    option.maximum = slider.QAbstractSlider::maximum();
    option.sliderPosition = value.value_or(slider.sliderPosition());
    option.sliderValue = option.sliderPosition;
    option.tickPosition = slider.tickPosition();
    option.tickInterval = slider.tickInterval();
    option.pageStep = slider.pageStep();
    option.singleStep = slider.singleStep();
    return slider.style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider)
        .center();
  }

  Slider slider;
  // Positions in the order the handler saw them; tests compare the whole list, so its length is
  // the count of events.
  std::vector<std::int32_t> seen;
};

TEST(Slider, StartsAsATrackBarInWholeSeconds) {
  Slider slider;
  EXPECT_EQ(slider.orientation(), Qt::Horizontal);
  EXPECT_EQ(slider.minimum(), 1);
  EXPECT_EQ(slider.maximum(), 10);
  EXPECT_EQ(slider.position(), 1);
  EXPECT_EQ(slider.value(), 1);
  EXPECT_EQ(slider.pageStep(), 5);
  EXPECT_EQ(slider.singleStep(), 1);
  EXPECT_EQ(slider.tickPosition(), QSlider::TicksBelow);
  EXPECT_EQ(slider.tickInterval(), 1);
}

TEST(Slider, StoresWhatTheProgramWritesAndKeepsTheThumbInRange) {
  struct Case {
    std::int32_t maximum;  // written first
    std::int32_t position;
    std::int32_t stored;
    std::int32_t thumb;
    std::int32_t range_low;
    std::int32_t range_high;
    std::int32_t maximum_read;
  };
  // Traces: {10, 0} stores 0 while the thumb clamps to 1; {10, 99'999} stores 32767; {0, 0} makes
  // the underlying range 0..1 while maximum() reads 0 and minimum() still reads 1; {50'000} caps
  // the maximum at 32767.
  const Case cases[] = {
      {10, 5, 5, 5, 1, 10, 10},
      {10, 0, 0, 1, 1, 10, 10},  // reads 0 while the thumb stands at the minimum
      {10, -7, 0, 1, 1, 10, 10},
      {10, 40, 40, 10, 1, 10, 10},
      {10, 99'999, 32767, 10, 1, 10, 10},
      {207, 150, 150, 150, 1, 207, 207},
      {0, 0, 0, 0, 0, 1, 0},  // a maximum below the minimum turns the range round
      {-3, 1, 1, 1, 0, 1, 0},
      {50'000, 32767, 32767, 32767, 1, 32767, 32767},
  };
  for (const Case& c : cases) {
    Slider slider;
    int events = 0;
    slider.on_position_changed([&events] { ++events; });
    slider.set_maximum(c.maximum);
    slider.set_position(c.position);
    EXPECT_EQ(slider.position(), c.stored) << c.maximum << " " << c.position;
    EXPECT_EQ(slider.value(), c.thumb) << c.maximum << " " << c.position;
    EXPECT_EQ(slider.QAbstractSlider::minimum(), c.range_low);
    EXPECT_EQ(slider.QAbstractSlider::maximum(), c.range_high);
    EXPECT_EQ(slider.maximum(), c.maximum_read);
    EXPECT_EQ(slider.minimum(), 1);
    // set_maximum and set_position must never call the handler.
    EXPECT_EQ(events, 0) << "the program's writes raise nothing";
  }
}

TEST(Slider, ARangeChangeLeavesTheStoredPositionAlone) {
  Slider slider;
  slider.set_position(8);
  slider.set_maximum(3);
  // The thumb clamps to the new maximum 3 while position() keeps 8.
  EXPECT_EQ(slider.value(), 3);
  EXPECT_EQ(slider.position(), 8);
}

TEST_F(SliderEvents, ProgramWritesStaySilentWhileShown) {
  slider.set_maximum(30);
  for (std::int32_t second = 1; second <= 30; ++second) slider.set_position(second);
  slider.set_maximum(5);
  EXPECT_TRUE(seen.empty());
}

TEST_F(SliderEvents, ADragRaisesOnEveryMoveAndOnceMoreAtTheRelease) {
  QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, handle_centre());
  EXPECT_TRUE(seen.empty()) << "pressing the thumb moves nothing";
  for (std::int32_t value : {3, 5, 8}) QTest::mouseMove(&slider, handle_centre(value));
  QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, handle_centre(8));

  // Three moves give 3, 5 and 8, and the release adds a second 8 although the thumb does not move.
  EXPECT_EQ(seen, (std::vector<std::int32_t>{3, 5, 8, 8}))
      << "three moves, then the release; no end of tracking";
  EXPECT_EQ(slider.position(), 8);
  EXPECT_EQ(slider.value(), 8);
}

TEST_F(SliderEvents, AClickInTheChannelMakesOnePageStep) {
  // The thumb starts at 1, so a click at 10's place is to its right and pages by pageStep 5 to 6;
  // a click at 1's place is then left of 6 and pages back to 1.
  const QPoint right_of_thumb = handle_centre(10);
  QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, right_of_thumb);
  QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, right_of_thumb);
  EXPECT_EQ(seen, (std::vector<std::int32_t>{6}));

  const QPoint left_of_thumb = handle_centre(1);
  QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, left_of_thumb);
  QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, left_of_thumb);
  EXPECT_EQ(seen, (std::vector<std::int32_t>{6, 1}));
}

TEST_F(SliderEvents, EachKeyStepRaisesOnce) {
  struct Case {
    Qt::Key key;
    std::int32_t after;  // from 5 of 1 to 10
  };
  // From 5 in 1..10, PageUp gives 5 + 5 = 10 and PageDown 5 - 5 = 0, clamped to 1; Up and Down
  // step like Right and Left.
  const Case cases[] = {
      {Qt::Key_Right, 6},   {Qt::Key_Left, 4},     {Qt::Key_Up, 6},   {Qt::Key_Down, 4},
      {Qt::Key_PageUp, 10}, {Qt::Key_PageDown, 1}, {Qt::Key_Home, 1}, {Qt::Key_End, 10},
  };
  for (const Case& c : cases) {
    slider.set_position(5);
    // set_position raises nothing, so only the previous key's event needs clearing.
    seen.clear();
    QTest::keyClick(&slider, c.key);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{c.after})) << "key " << static_cast<int>(c.key);
    EXPECT_EQ(slider.value(), c.after);
  }
}

TEST_F(SliderEvents, AKeyAfterAWriteOfZeroStartsFromTheThumb) {
  slider.set_position(0);
  QTest::keyClick(&slider, Qt::Key_Right);
  // After writing 0 the thumb stands at 1, so Right goes from there to 2.
  EXPECT_EQ(seen, (std::vector<std::int32_t>{2}));
}

// The slider as a plain QSlider with a tick per value would draw it.
void configure_like_the_slider(QSlider& plain, const Slider& slider) {
  plain.setOrientation(Qt::Horizontal);
  // The underlying range is copied, not Slider::maximum(), so a turned-round range is drawn the
  // same.
  plain.setRange(slider.QAbstractSlider::minimum(), slider.QAbstractSlider::maximum());
  plain.setValue(slider.value());
  plain.setPageStep(slider.pageStep());
  plain.setSingleStep(slider.singleStep());
  plain.setTickPosition(slider.tickPosition());
  plain.setTickInterval(slider.tickInterval());
  plain.resize(slider.size());
}

QImage rendered(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  // Filled transparent first so that only what the widget paints has any alpha.
  image.fill(Qt::transparent);
  widget.render(&image);
  return image;
}

// The columns of the picture where anything is drawn.
std::set<int> drawn_columns(const QImage& picture) {
  std::set<int> columns;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      // A set collapses duplicates, so ticks closer than a pixel count once per column.
      if (qAlpha(picture.pixel(x, y)) != 0) columns.insert(x);
    }
  }
  return columns;
}

TEST(SliderTicks, OneTickPerValueWhereTheStylePutsTheValue) {
  struct Case {
    std::int32_t maximum;
    int width;
  };
  // 6,000 seconds is a 100-minute song: ticks closer than a pixel fill every column they reach.
  const Case cases[] = {{10, 472}, {207, 472}, {6'000, 472}, {30, 300}};
  for (const Case& c : cases) {
    Slider slider;
    slider.resize(c.width, 32);
    slider.set_maximum(c.maximum);
    const int handle_length = slider.style()->pixelMetric(QStyle::PM_SliderLength, nullptr, &slider);
    std::set<int> expected;
    // Every value 1..maximum has a tick, placed as tick_x does in the marks tests, at the thumb's
    // centre.
    for (std::int32_t value = 1; value <= c.maximum; ++value) {
      expected.insert(QStyle::sliderPositionFromValue(1, c.maximum, value, c.width - handle_length) +
                      handle_length / 2);
    }
    // The tick picture must draw in exactly the tick columns and nowhere else.
    EXPECT_EQ(drawn_columns(slider.tick_picture().toImage()), expected) << c.maximum << " " << c.width;
  }
}

// The ticks and the loudness are each drawn once into a picture, which is drawn again only
// when something it shows changed.
TEST(SliderPictures, EachIsRedrawnOnlyWhenWhatItShowsChanged) {
  struct Step {
    const char* what;
    std::function<void(Slider&)> change;
    bool ticks_redrawn;
    bool loudness_redrawn;
  };
  // 900 peaks against the 300 set at the start, so the loudness picture has more to show.
  const LoudnessEnvelope more{100, std::vector<float>(900, 0.5f)};
  const Step steps[] = {
      {"a new position", [](Slider& s) { s.set_position(40); }, false, false},
      {"the same position again", [](Slider& s) { s.set_position(40); }, false, false},
      {"marks", [](Slider& s) { s.set_end_mark(50'000); }, false, false},
      {"more peaks", [&](Slider& s) { s.set_loudness(more); }, false, true},
      {"the same maximum again", [](Slider& s) { s.set_maximum(6'000); }, false, false},
      {"a new maximum", [](Slider& s) { s.set_maximum(207); }, true, true},
      {"a new width", [](Slider& s) { s.resize(300, 32); }, true, true},
      {"the same size again", [](Slider& s) { s.resize(300, 32); }, false, false},
      {"disabled", [](Slider& s) { s.setEnabled(false); }, true, false},
  };
  Slider slider;
  slider.resize(472, 32);
  slider.set_maximum(6'000);
  slider.set_loudness({100, std::vector<float>(300, 0.5f)});
  // A picture's cacheKey changes when its content is replaced, so a different key means a redraw.
  qint64 ticks = slider.tick_picture().cacheKey();
  qint64 loudness = slider.loudness_picture().cacheKey();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(slider);
    const qint64 ticks_now = slider.tick_picture().cacheKey();
    const qint64 loudness_now = slider.loudness_picture().cacheKey();
    EXPECT_EQ(ticks_now != ticks, step.ticks_redrawn) << "the ticks";
    EXPECT_EQ(loudness_now != loudness, step.loudness_redrawn) << "the loudness";
    // Keys carry forward, so each step is compared with the one before, and the steps act on one
    // slider in order.
    ticks = ticks_now;
    loudness = loudness_now;
  }
}

TEST(SliderTicks, LooksLikeAPlainSliderWithATickPerValue) {
  struct Case {
    std::int32_t maximum;
    std::int32_t position;
  };
  const Case cases[] = {{10, 1}, {10, 7}, {207, 100}, {6'000, 1}, {6'000, 3'001}, {6'000, 6'000}};
  for (const Case& c : cases) {
    Slider slider;
    slider.resize(472, 32);
    slider.set_maximum(c.maximum);
    slider.set_position(c.position);
    QSlider plain;
    configure_like_the_slider(plain, slider);
    // Fusion draws a plain slider's ticks in another colour while its groove picture is not yet
    // in its cache; the second paint is the one that stays on screen.
    rendered(plain);
    // Both renders must match pixel for pixel.
    EXPECT_EQ(rendered(slider), rendered(plain)) << c.maximum << " " << c.position;
  }
}

// Records the region of each paint event of a shown slider.
class SliderRepaints : public ::testing::Test, public QObject {
 protected:
  SliderRepaints() {
    slider.setGeometry(0, 0, 472, 32);
    slider.set_maximum(6'000);
    slider.set_position(3'000);
    slider.show();
    // Waits for exposure and processes pending events before installing the filter, so the paints
    // of showing the slider are not recorded.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&slider));
    QApplication::processEvents();
    slider.installEventFilter(this);
  }

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted.push_back(static_cast<QPaintEvent*>(event)->region());
    // Returning false lets every paint go on to the slider.
    return false;
  }

  QRect handle_at(std::int32_t value) {
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = Qt::Horizontal;
    option.minimum = slider.QAbstractSlider::minimum();
    option.maximum = slider.QAbstractSlider::maximum();
    // Sets only the fields the handle rectangle is compared on, for the thumb at `value`.
    option.sliderPosition = value;
    option.sliderValue = value;
    option.tickPosition = slider.tickPosition();
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
  }

  Slider slider;
  std::vector<QRegion> painted;
};

// At 6,000 s over 472 pixels the thumb moves a pixel every 13 s or so: a clock tick mostly leaves
// it where it was drawn.
TEST_F(SliderRepaints, APositionPaintsOnlyTheThumbsStripAndOnlyWhenTheThumbMoves) {
  struct Case {
    const char* what;
    std::int32_t from;
    std::int32_t to;
    bool painted;
  };
  // 3'001 to 3'002 stays on the same pixels, as the assert below shows for 3'001 and 3'013, while
  // 3'013 to 3'014 crosses into the next pixel.
  const Case cases[] = {
      {"the same second again", 3'001, 3'001, false},
      {"a second on, the thumb on the same pixels", 3'001, 3'002, false},
      {"a second on, the thumb a pixel on", 3'013, 3'014, true},
      {"a minute on, the thumb a few pixels on", 3'001, 3'061, true},
  };
  // From 3,001 s to 3,013 s the style draws the thumb on the same pixels.
  ASSERT_EQ(handle_at(3'001), handle_at(3'013));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    slider.set_position(c.from);
    // The first move is painted and flushed before `painted` is cleared, so only the second move's
    // paint is counted.
    QApplication::processEvents();
    painted.clear();
    slider.set_position(c.to);
    QApplication::processEvents();
    if (!c.painted) {
      EXPECT_TRUE(painted.empty());
      continue;
    }
    // A single paint must cover where the thumb stood and where it stands, narrower than a quarter
    // of the width (118 px at 472).
    ASSERT_EQ(painted.size(), 1U);
    const QRect strip = painted.front().boundingRect();
    EXPECT_TRUE(strip.contains(handle_at(c.from))) << "where the thumb stood";
    EXPECT_TRUE(strip.contains(handle_at(c.to))) << "where it stands";
    EXPECT_LT(strip.width(), slider.width() / 4);
  }
}

}  // namespace
}  // namespace ringlark
