#include "platform/slider.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QToolTip>

#include "core/clock_text.h"

namespace ringlark {
namespace {

// Faint enough that ticks, marks and thumb stay the first things the eye finds.
constexpr int kLoudnessAlpha = 56;
constexpr int kSelectionAlpha = 96;
constexpr int kMarkWidth = 2;
constexpr int kSelectionOverhang = 3;
// How far from a mark's line a press still grabs it: the line is two pixels wide.
constexpr int kMarkReach = 4;

std::optional<std::int32_t> mark_at(std::int32_t ms) {
  if (ms < 0) return std::nullopt;
  return ms;
}

}  // namespace

Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setRange(minimum_, maximum_);
  setValue(stored_);
  setPageStep(5);
  setSingleStep(1);
  setTickPosition(QSlider::TicksBelow);
  setTickInterval(1);
  setTracking(true);
  // actionTriggered comes before the slider applies the step, but sliderPosition() already
  // holds the new thumb value, so the handler sees where the thumb goes.
  connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
    // Each move of a drag comes as SliderMove; the release comes through sliderReleased, as a
    // native track bar reports the thumb's position once more when it is let go.
    if (action == QAbstractSlider::SliderNoAction) return;
    user_scrolled(sliderPosition());
  });
  connect(this, &QAbstractSlider::sliderReleased, this, [this] { user_scrolled(sliderPosition()); });
  // The cursor shows where a mark can be grabbed before any button is pressed.
  setMouseTracking(true);
}

std::int32_t Slider::position() const { return stored_; }

void Slider::set_position(std::int32_t position) {
  stored_ = std::clamp(position, 0, limit);
  setValue(stored_);
}

std::int32_t Slider::minimum() const { return minimum_; }

std::int32_t Slider::maximum() const { return maximum_; }

void Slider::set_maximum(std::int32_t maximum) {
  maximum_ = std::clamp(maximum, 0, limit);
  setRange(std::min(minimum_, maximum_), std::max(minimum_, maximum_));
}

void Slider::on_position_changed(std::function<void()> handler) { position_changed_ = std::move(handler); }

const QPixmap& Slider::tick_picture() {
  QStyleOptionSlider option = style_option();
  const TickPictureKey key{
      option.minimum,      option.maximum, option.tickInterval,  option.singleStep,
      option.pageStep,     tickPosition(), option.upsideDown,    size(),
      devicePixelRatioF(), style(),        palette().cacheKey(), static_cast<int>(option.state.toInt())};
  if (tick_picture_key_ == key) return tick_picture_;
  tick_picture_key_ = key;
  tick_picture_ = QPixmap(size() * key.pixel_ratio);
  tick_picture_.setDevicePixelRatio(key.pixel_ratio);
  tick_picture_.fill(Qt::transparent);
  QPainter painter(&tick_picture_);
  option.subControls = QStyle::SC_SliderTickmarks;
  style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
  return tick_picture_;
}

void Slider::set_start_mark(std::int32_t ms) {
  start_mark_ms_ = mark_at(ms);
  if (!start_mark_ms_) forget_drag_of(SliderMark::start);
  update();
}

void Slider::set_end_mark(std::int32_t ms) {
  end_mark_ms_ = mark_at(ms);
  if (!end_mark_ms_) forget_drag_of(SliderMark::end);
  update();
}

void Slider::clear_marks() {
  start_mark_ms_.reset();
  end_mark_ms_.reset();
  forget_drag_of(SliderMark::start);
  forget_drag_of(SliderMark::end);
  update();
}

std::optional<int> Slider::start_mark_x() const {
  const std::optional<std::int32_t> ms = shown_mark_ms(SliderMark::start);
  if (!ms) return std::nullopt;
  return scale().x_of_ms(*ms);
}

std::optional<int> Slider::end_mark_x() const {
  const std::optional<std::int32_t> ms = shown_mark_ms(SliderMark::end);
  if (!ms) return std::nullopt;
  return scale().x_of_ms(*ms);
}

QRect Slider::selection_band() const {
  const std::optional<std::int32_t> start_ms = shown_mark_ms(SliderMark::start);
  const std::optional<std::int32_t> end_ms = shown_mark_ms(SliderMark::end);
  if (!end_ms || *end_ms <= start_ms.value_or(0)) return {};
  const SliderScale on = scale();
  // A little taller than the groove: the style fills the groove up to the thumb in the same colour.
  const QRect groove = groove_rect().adjusted(0, -kSelectionOverhang, 0, kSelectionOverhang);
  const int left = on.x_of_ms(start_ms.value_or(0));
  return {left, groove.top(), on.x_of_ms(*end_ms) - left, groove.height()};
}

void Slider::on_mark_moved(std::function<void()> handler) { mark_moved_ = std::move(handler); }

// The style puts the tick of each value where the thumb's centre stands at that value.
SliderScale Slider::scale() const {
  const QStyleOptionSlider option = style_option();
  const int thumb = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
  return {option.rect.x() + thumb / 2, style()->pixelMetric(QStyle::PM_SliderSpaceAvailable, &option, this),
          option.minimum, option.maximum};
}

void Slider::set_loudness(const LoudnessEnvelope& loudness) {
  loudness_ = loudness;
  ++loudness_revision_;
  update();
}

const QPixmap& Slider::loudness_picture() {
  const LoudnessPictureKey key{
      QAbstractSlider::minimum(), QAbstractSlider::maximum(), size(), devicePixelRatioF(), style(),
      palette().cacheKey(),       loudness_revision_};
  if (loudness_picture_key_ == key) return loudness_picture_;
  loudness_picture_key_ = key;
  loudness_picture_ = QPixmap(size() * key.pixel_ratio);
  loudness_picture_.setDevicePixelRatio(key.pixel_ratio);
  loudness_picture_.fill(Qt::transparent);
  if (loudness_.peaks.empty()) return loudness_picture_;
  // Mirrored about the groove's middle, full scale reaching the slider's top edge.
  const double middle = QRectF(groove_rect()).center().y();
  const double reach = middle;
  QColor fill = palette().color(QPalette::WindowText);
  fill.setAlpha(kLoudnessAlpha);
  QPainter painter(&loudness_picture_);
  const std::vector<float> columns = column_peaks(scale(), loudness_.peaks, loudness_.span_ms, width());
  for (std::size_t x = 0; x < columns.size(); ++x) {
    const double half = reach * columns[x];
    if (half > 0.0) painter.fillRect(QRectF(static_cast<double>(x), middle - half, 1.0, 2.0 * half), fill);
  }
  return loudness_picture_;
}

// The same layers as QSlider's own paint, groove, ticks and handle, with the ticks from the
// picture; the loudness and the selection lie on the groove, the marks over the ticks.
void Slider::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QStyleOptionSlider option = style_option();
  option.subControls = QStyle::SC_SliderGroove;
  style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
  painter.drawPixmap(0, 0, loudness_picture());
  QColor highlight = palette().color(QPalette::Highlight);
  if (const QRect band = selection_band(); !band.isEmpty()) {
    QColor selection = highlight;
    selection.setAlpha(kSelectionAlpha);
    painter.fillRect(band, selection);
  }
  if (tickPosition() != QSlider::NoTicks) painter.drawPixmap(0, 0, tick_picture());
  for (const std::optional<int> mark : {start_mark_x(), end_mark_x()}) {
    if (mark) painter.fillRect(*mark - kMarkWidth / 2, 0, kMarkWidth, height(), highlight);
  }
  option.subControls = QStyle::SC_SliderHandle;
  style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

bool Slider::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QSlider::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const std::vector<MarkInReach> in_reach = marks_in_reach(help->pos());
  if (in_reach.empty()) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  const std::int32_t ms = shown_mark_ms(in_reach.front().mark).value_or(0);
  QToolTip::showText(help->globalPos(), QString::fromStdString(fine_clock_text(ms)), this);
  return true;
}

void Slider::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  std::vector<MarkInReach> in_reach =
      event->button() == Qt::LeftButton ? marks_in_reach(point) : std::vector<MarkInReach>{};
  if (in_reach.empty()) {
    QSlider::mousePressEvent(event);
    return;
  }
  const MarkInReach nearest = in_reach.front();
  const std::int32_t ms = shown_mark_ms(nearest.mark).value_or(0);
  drag_ = MarkDrag{point.x(), std::move(in_reach), std::nullopt, 0, ms};
  if (drag_->in_reach.size() == 1) {
    drag_->mark = nearest.mark;
    drag_->grab_offset = point.x() - nearest.x;
  }
  QToolTip::showText(event->globalPosition().toPoint(), QString::fromStdString(fine_clock_text(ms)), this);
  event->accept();
}

void Slider::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // A dialog that opened mid-drag took the release: the drag ended without a move.
  if (drag_ && !(event->buttons() & Qt::LeftButton)) {
    drag_.reset();
    QToolTip::hideText();
    update();
  }
  if (drag_) {
    drag_to(point.x(), event->globalPosition().toPoint());
    event->accept();
    return;
  }
  if (event->buttons() == Qt::NoButton) {
    if (marks_in_reach(point).empty()) {
      unsetCursor();
    } else {
      setCursor(Qt::SizeHorCursor);
    }
  }
  QSlider::mouseMoveEvent(event);
}

void Slider::mouseReleaseEvent(QMouseEvent* event) {
  if (!drag_ || event->button() != Qt::LeftButton) {
    QSlider::mouseReleaseEvent(event);
    return;
  }
  const QPoint point = event->position().toPoint();
  drag_to(point.x(), event->globalPosition().toPoint());
  const MarkDrag drag = *std::exchange(drag_, std::nullopt);
  QToolTip::hideText();
  if (marks_in_reach(point).empty()) unsetCursor();
  update();
  event->accept();
  if (!drag.mark || point.x() == drag.press_x) return;
  moved_mark_ = {*drag.mark, drag.ms};
  if (mark_moved_) mark_moved_();
}

// A value change moves only the thumb (and the groove's fill, which ends at the thumb): repaint
// the strip from where it stood to where it stands, and nothing while it stays on the same pixels
// (a long song's thumb moves a pixel every few seconds). Everything else repaints the whole slider.
void Slider::sliderChange(SliderChange change) {
  const int previous = std::exchange(handle_position_, sliderPosition());
  if (change != QAbstractSlider::SliderValueChange) {
    QSlider::sliderChange(change);
    return;
  }
  const QRect was = handle_rect(previous);
  const QRect is = handle_rect(handle_position_);
  if (was == is) return;
  const QRect moved = was.united(is);
  update(moved.left(), 0, moved.width(), height());
}

std::optional<std::int32_t> Slider::shown_mark_ms(SliderMark mark) const {
  if (drag_ && drag_->mark == mark) return drag_->ms;
  return mark == SliderMark::start ? start_mark_ms_ : end_mark_ms_;
}

// The thumb is drawn over the marks, so where it lies a press takes the thumb.
std::vector<Slider::MarkInReach> Slider::marks_in_reach(QPoint point) const {
  std::vector<MarkInReach> in_reach;
  if (handle_rect(sliderPosition()).contains(point)) return in_reach;
  for (const SliderMark mark : {SliderMark::start, SliderMark::end}) {
    const std::optional<int> x = mark == SliderMark::start ? start_mark_x() : end_mark_x();
    if (x && std::abs(*x - point.x()) <= kMarkReach) in_reach.push_back({mark, *x});
  }
  std::stable_sort(in_reach.begin(), in_reach.end(), [&point](const MarkInReach& a, const MarkInReach& b) {
    return std::abs(a.x - point.x()) < std::abs(b.x - point.x());
  });
  return in_reach;
}

void Slider::drag_to(int x, const QPoint& global) {
  MarkDrag& drag = *drag_;
  if (x == drag.press_x && !drag.mark) return;
  if (!drag.mark) {
    // Two marks within reach: the one the pointer meets first going its way, else the nearer one
    // behind it; where both lines coincide, the one that widens the stretch between them.
    const int way = x > drag.press_x ? 1 : -1;
    const auto rank = [&](const MarkInReach& reach) {
      const int along = (reach.x - drag.press_x) * way;
      const bool narrows = (way > 0) == (reach.mark == SliderMark::start);
      return std::tuple(along < 0, std::abs(along), narrows);
    };
    const MarkInReach& picked =
        *std::min_element(drag.in_reach.begin(), drag.in_reach.end(),
                          [&rank](const MarkInReach& a, const MarkInReach& b) { return rank(a) < rank(b); });
    drag.mark = picked.mark;
    drag.grab_offset = drag.press_x - picked.x;
  }
  drag.ms = scale().ms_of_x(x - drag.grab_offset);
  QToolTip::showText(global, QString::fromStdString(fine_clock_text(drag.ms)), this);
  update();
}

void Slider::forget_drag_of(SliderMark mark) {
  if (!drag_) return;
  const bool dragged = std::any_of(drag_->in_reach.begin(), drag_->in_reach.end(),
                                   [mark](const MarkInReach& reach) { return reach.mark == mark; });
  if (!dragged) return;
  drag_.reset();
  QToolTip::hideText();
}

QStyleOptionSlider Slider::style_option() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return option;
}

QRect Slider::groove_rect() const {
  const QStyleOptionSlider option = style_option();
  return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
}

QRect Slider::handle_rect(int position) const {
  QStyleOptionSlider option = style_option();
  option.sliderPosition = position;
  option.sliderValue = position;
  return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void Slider::user_scrolled(std::int32_t thumb) {
  stored_ = thumb;
  if (position_changed_) position_changed_();
}

}  // namespace ringlark
