// Dragging the marks' lines on the slider with the mouse, as QTest presses, moves and lets go.
// The window's slider, 472 px wide over a 100-second song: with the style's 15 px thumb the tick
// of second 1 lies at x 7 and the one of second 100 at x 464, so a pixel is about 217 ms.

#include <gtest/gtest.h>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/slider.h"

namespace ringlark {

void PrintTo(const MarkMove& move, std::ostream* out) {
  *out << (move.mark == SliderMark::start ? "start" : "end") << " to " << move.ms;
}

namespace {

constexpr int middle_y = 11;  // through the groove, where a click pages; off the thumb unless it stands there

class SliderMarkDrag : public ::testing::Test {
 protected:
  SliderMarkDrag() {
    slider.setGeometry(0, 0, 472, 32);
    slider.set_maximum(100);
    slider.show();
    slider.on_mark_moved([this] { moves.push_back(slider.moved_mark()); });
    slider.on_position_changed([this] { seeks.push_back(slider.position()); });
  }

  // Press at `from`, move through `path`, let go at its last point.
  void drag(QPoint from, const std::vector<QPoint>& path) {
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, from);
    for (const QPoint& point : path) QTest::mouseMove(&slider, point);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, path.empty() ? from : path.back());
  }

  void hover(QPoint point) {
    QMouseEvent move(QEvent::MouseMove, point, slider.mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&slider, &move);
  }

  Slider slider;
  std::vector<MarkMove> moves;
  std::vector<std::int32_t> seeks;
};

TEST_F(SliderMarkDrag, ADraggedMarkGoesWhereItIsLetGoWithinTheScale) {
  struct Case {
    const char* what;
    std::optional<std::int32_t> start_ms;
    std::optional<std::int32_t> end_ms;
    int press_x;
    std::vector<int> path;
    std::vector<MarkMove> moves;
  };
  // Start at 19,000 ms is drawn at x 90, end at 61,500 ms at x 286, and at 19,630 ms at x 93.
  const Case cases[] = {
      {"the start's line, right", 19'000, 61'500, 90, {100, 150}, {{SliderMark::start, 31'978}}},
      {"the end's line, left", 19'000, 61'500, 286, {200, 130}, {{SliderMark::end, 27'646}}},
      {"three pixels beside the line: it moves by what the pointer moves",
       19'000,
       61'500,
       289,
       {329},
       {{SliderMark::end, 70'105}}},
      {"past the slider's right end: the last second",
       19'000,
       61'500,
       286,
       {600},
       {{SliderMark::end, 100'000}}},
      {"past its left end: the first second", 19'000, 61'500, 90, {-50}, {{SliderMark::start, 1'000}}},
      {"the end dragged before the start", 19'000, 61'500, 286, {60}, {{SliderMark::end, 12'481}}},
      {"only an end", std::nullopt, 61'500, 286, {150}, {{SliderMark::end, 31'978}}},
      {"let go where it was pressed", 19'000, 61'500, 90, {150, 90}, {}},
      {"pressed and let go", 19'000, 61'500, 90, {}, {}},
      // Two marks within reach: the first move picks the one nearer in its direction.
      {"both on one line, right: the end", 19'000, 19'000, 90, {120}, {{SliderMark::end, 25'479}}},
      {"both on one line, left: the start", 19'000, 19'000, 90, {60}, {{SliderMark::start, 12'481}}},
      {"between them, right: the end", 19'000, 19'630, 91, {121}, {{SliderMark::end, 26'129}}},
      {"between them, left: the start", 19'000, 19'630, 91, {61}, {{SliderMark::start, 12'481}}},
      {"right of both, left: the end, met first", 19'000, 19'630, 94, {64}, {{SliderMark::end, 13'131}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    moves.clear();
    slider.clear_marks();
    if (c.start_ms) slider.set_start_mark(*c.start_ms);
    if (c.end_ms) slider.set_end_mark(*c.end_ms);
    std::vector<QPoint> path;
    for (const int x : c.path) path.emplace_back(x, middle_y);
    drag({c.press_x, middle_y}, path);
    EXPECT_EQ(moves, c.moves);
    EXPECT_TRUE(seeks.empty()) << "a mark's drag is no seek";
  }
}

TEST_F(SliderMarkDrag, TheLineAndATooltipFollowThePointerUntilTheProgramSetsTheMark) {
  slider.set_start_mark(19'000);
  slider.set_end_mark(61'500);
  QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, {90, middle_y});
  EXPECT_EQ(QToolTip::text().toStdString(), "00:19.00") << "pressed";
  QTest::mouseMove(&slider, {150, middle_y});
  EXPECT_EQ(slider.start_mark_x(), 150);
  EXPECT_EQ(slider.selection_band().left(), 150) << "the shaded stretch follows";
  EXPECT_EQ(QToolTip::text().toStdString(), "00:31.97");
  EXPECT_EQ(slider.start_mark_ms(), 19'000) << "the program's mark stays until it is set";
  QTest::mouseMove(&slider, {151, middle_y});
  EXPECT_EQ(QToolTip::text().toStdString(), "00:32.19");
  QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, {151, middle_y});
  EXPECT_EQ(moves, (std::vector<MarkMove>{{SliderMark::start, 32'195}}));
  EXPECT_EQ(slider.start_mark_x(), 90) << "nobody set it: the line stands where it was";

  slider.set_start_mark(32'195);
  EXPECT_EQ(slider.start_mark_x(), 151);
}

TEST_F(SliderMarkDrag, APressAwayFromTheMarksStillSeeksAndTheThumbLiesOverThem) {
  slider.set_start_mark(19'000);
  slider.set_end_mark(61'500);
  // Five pixels from the start's line is beside it: a click in the channel, one page step on.
  QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, {95, middle_y});
  EXPECT_EQ(seeks, (std::vector<std::int32_t>{6}));

  // The thumb at 19 s covers the start's line: pressing it drags the thumb.
  slider.set_position(19);
  seeks.clear();
  drag({90, middle_y}, {{120, middle_y}});
  EXPECT_EQ(seeks, (std::vector<std::int32_t>{25, 25})) << "one move, then the release";
  EXPECT_TRUE(moves.empty());

  // Below the thumb, among the ticks, the line is the mark's again.
  slider.set_position(19);
  seeks.clear();
  drag({90, 25}, {{120, 25}});
  EXPECT_EQ(moves, (std::vector<MarkMove>{{SliderMark::start, 25'479}}));
  EXPECT_TRUE(seeks.empty());
}

TEST_F(SliderMarkDrag, TheCursorAndATooltipShowAMarkWhereThePointerRests) {
  slider.set_start_mark(19'000);
  slider.set_end_mark(107'329);  // beyond the range: drawn at the last tick, its time shown all the same
  struct Case {
    int x;
    bool grabbable;
    const char* tooltip;  // nullptr: none
  };
  const Case cases[] = {
      {90, true, "00:19.00"},  {94, true, "00:19.00"}, {95, false, nullptr},
      {464, true, "01:47.32"}, {300, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    hover({c.x, middle_y});
    EXPECT_EQ(slider.cursor().shape(), c.grabbable ? Qt::SizeHorCursor : Qt::ArrowCursor);
    const QPoint point(c.x, middle_y);
    QHelpEvent rest(QEvent::ToolTip, point, slider.mapToGlobal(point));
    QApplication::sendEvent(&slider, &rest);
    EXPECT_EQ(rest.isAccepted(), c.tooltip != nullptr);
    if (c.tooltip) {
      EXPECT_EQ(QToolTip::text().toStdString(), c.tooltip);
    }
  }
}

TEST_F(SliderMarkDrag, ADragCutShortMovesNothing) {
  slider.set_start_mark(19'000);
  QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, {90, middle_y});
  QTest::mouseMove(&slider, {150, middle_y});
  slider.clear_marks();  // another song opened meanwhile
  QTest::mouseMove(&slider, {160, middle_y});
  QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, {160, middle_y});
  EXPECT_TRUE(moves.empty());
  EXPECT_FALSE(slider.start_mark_x().has_value());

  // A dialog opened mid-drag and took the release: the pointer moves on with no button held.
  slider.set_start_mark(19'000);
  QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, {90, middle_y});
  QTest::mouseMove(&slider, {150, middle_y});
  hover({170, middle_y});
  EXPECT_EQ(slider.start_mark_x(), 90);
  QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, {170, middle_y});
  EXPECT_TRUE(moves.empty());
}

}  // namespace
}  // namespace ringlark
