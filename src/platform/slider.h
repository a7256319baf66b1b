#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QPixmap>
#include <QRect>
#include <QSlider>
#include <QStyle>

#include "core/loudness_envelope.h"
#include "platform/slider_scale.h"

class QStyleOptionSlider;

namespace ringlark {

enum class SliderMark { start, end };

// What the user did to a mark on the slider: moved it to `ms`.
struct MarkMove {
  SliderMark mark = SliderMark::start;
  std::int32_t ms = 0;
  bool operator==(const MarkMove&) const = default;
};

// A horizontal track bar in whole seconds (minimum 1, maximum 10, position 1, page 5, line 1,
// a tick below at every value). Besides the thumb it keeps a stored position: the last value the
// program wrote, or the thumb's value at the user's last scroll. The stored position is not
// limited to the range: after set_position(0) it reads 0 while the thumb stands at 1.
// It looks like a plain QSlider, but a song's range holds thousands of ticks: they are drawn once
// into a picture, and a move of the thumb repaints only the strip the thumb leaves and enters.
// It also shows the cut's marks at their times and, faintly in its channel, the song's loudness.
class Slider : public QSlider {
  Q_OBJECT

 public:
  static constexpr std::int32_t limit = 32767;

  explicit Slider(QWidget* parent = nullptr);

  std::int32_t position() const;
  // Limits to 0..limit and stores; the thumb moves within the range. Raises no event.
  void set_position(std::int32_t position);
  std::int32_t minimum() const;
  std::int32_t maximum() const;
  // Limits to 0..limit; the range becomes the smaller to the larger of minimum and maximum.
  // Raises no event.
  void set_maximum(std::int32_t maximum);

  // The one handler of the position-changed event: raised for every scroll step of the user's
  // mouse or keyboard (each move of a drag, its release, each page step of a click in the
  // channel, arrows, Home, End, Page Up/Down) once the stored position holds the thumb's value;
  // never for the end of tracking, never for the program's writes.
  void on_position_changed(std::function<void()> handler);

  // The ticks as the style draws them, over the whole slider; redrawn only when something they
  // depend on changed (range, size, pixel ratio, style, palette, state).
  const QPixmap& tick_picture();

  // The cut's marks in milliseconds of the song, each drawn as a line where its time lies on the
  // seconds scale (slider_scale.h), also between two ticks; the stretch from the start mark (the
  // song's start while there is none) to the end mark is shaded over the groove, as a track
  // bar's selection range is, when the end lies after it. A negative time removes its mark.
  void set_start_mark(std::int32_t ms);
  void set_end_mark(std::int32_t ms);
  void clear_marks();
  // The marks' times as the program set them last; nullopt without the mark.
  std::optional<std::int32_t> start_mark_ms() const { return start_mark_ms_; }
  std::optional<std::int32_t> end_mark_ms() const { return end_mark_ms_; }
  // The mark-moved event. A mark's line can be grabbed with the left button within a few pixels,
  // wherever the thumb is not drawn over it; the cursor shows where. While it is dragged, its
  // line, the shaded stretch and a tooltip of its time ("01:47.32") follow the pointer along the
  // scale's milliseconds, within the range. When both marks lie within reach, the drag's first
  // move picks the one nearer in its direction. Let go elsewhere than it was pressed, the drag
  // raises the event once, with moved_mark(); the line then stands where the program puts the
  // mark. A press away from the marks does what it always did. Resting the pointer on a mark
  // shows its time in a tooltip.
  void on_mark_moved(std::function<void()> handler);
  const MarkMove& moved_mark() const { return moved_mark_; }

  // Where they are drawn (during a drag, where it is): the x of each mark's line, nullopt without the mark;
  // the shaded band, an empty rectangle when there is none.
  std::optional<int> start_mark_x() const;
  std::optional<int> end_mark_x() const;
  QRect selection_band() const;
  // How song time maps to x at the present range, size and style.
  SliderScale scale() const;

  // The song's loudness, replacing what was shown (no peaks: none shown). Drawn as a faint
  // mirrored fill about the groove, one peak per pixel column over the seconds scale.
  void set_loudness(const LoudnessEnvelope& loudness);
  const LoudnessEnvelope& loudness() const { return loudness_; }
  // The envelope as drawn, over the whole slider; redrawn only when new peaks came or something
  // else it depends on changed (range, size, pixel ratio, style, palette).
  const QPixmap& loudness_picture();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void sliderChange(SliderChange change) override;

 private:
  struct TickPictureKey {
    int minimum;
    int maximum;
    int tick_interval;
    int single_step;
    int page_step;
    QSlider::TickPosition tick_position;
    bool upside_down;
    QSize size;
    qreal pixel_ratio;
    const QStyle* style;
    qint64 palette;
    int state;
    bool operator==(const TickPictureKey&) const = default;
  };

  struct LoudnessPictureKey {
    int minimum;
    int maximum;
    QSize size;
    qreal pixel_ratio;
    const QStyle* style;
    qint64 palette;
    std::uint64_t revision;
    bool operator==(const LoudnessPictureKey&) const = default;
  };

  // A mark whose line lies within reach of a point, at that line's x.
  struct MarkInReach {
    SliderMark mark;
    int x;
  };

  // A press on a mark's line and what the pointer did since.
  struct MarkDrag {
    int press_x;
    std::vector<MarkInReach> in_reach;  // nearest first
    std::optional<SliderMark> mark;     // none until the first move picks one of two
    int grab_offset = 0;                // the pointer's x less the line's at the press
    std::int32_t ms = 0;                // where the line stands now
  };

  std::optional<std::int32_t> shown_mark_ms(SliderMark mark) const;
  std::vector<MarkInReach> marks_in_reach(QPoint point) const;
  void drag_to(int x, const QPoint& global);
  void forget_drag_of(SliderMark mark);
  QStyleOptionSlider style_option() const;
  QRect groove_rect() const;
  QRect handle_rect(int position) const;
  void user_scrolled(std::int32_t thumb);

  std::int32_t minimum_ = 1;
  std::int32_t maximum_ = 10;
  std::int32_t stored_ = 1;
  std::function<void()> position_changed_;
  std::optional<TickPictureKey> tick_picture_key_;
  QPixmap tick_picture_;
  int handle_position_ = 1;  // where the thumb stood at the last change, to repaint only its strip
  std::optional<std::int32_t> start_mark_ms_;
  std::optional<std::int32_t> end_mark_ms_;
  std::optional<MarkDrag> drag_;
  MarkMove moved_mark_;
  std::function<void()> mark_moved_;
  LoudnessEnvelope loudness_;
  std::uint64_t loudness_revision_ = 0;  // counts set_loudness() calls, for the picture's key
  std::optional<LoudnessPictureKey> loudness_picture_key_;
  QPixmap loudness_picture_;
};

}  // namespace ringlark
