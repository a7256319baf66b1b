#include "platform/slider.h"

#include <algorithm>
#include <utility>

#include <QPainter>
#include <QStyleOptionSlider>

namespace ringlark {
namespace {

// Faint enough that ticks, marks and thumb stay the first things the eye finds.
constexpr int kLoudnessAlpha = 56;
constexpr int kSelectionAlpha = 96;
constexpr int kMarkWidth = 2;
constexpr int kSelectionOverhang = 3;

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
  update();
}

void Slider::set_end_mark(std::int32_t ms) {
  end_mark_ms_ = mark_at(ms);
  update();
}

void Slider::clear_marks() {
  start_mark_ms_.reset();
  end_mark_ms_.reset();
  update();
}

std::optional<int> Slider::start_mark_x() const {
  if (!start_mark_ms_) return std::nullopt;
  return scale().x_of_ms(*start_mark_ms_);
}

std::optional<int> Slider::end_mark_x() const {
  if (!end_mark_ms_) return std::nullopt;
  return scale().x_of_ms(*end_mark_ms_);
}

QRect Slider::selection_band() const {
  if (!end_mark_ms_ || *end_mark_ms_ <= start_mark_ms_.value_or(0)) return {};
  const SliderScale on = scale();
  // A little taller than the groove: the style fills the groove up to the thumb in the same colour.
  const QRect groove = groove_rect().adjusted(0, -kSelectionOverhang, 0, kSelectionOverhang);
  const int left = on.x_of_ms(start_mark_ms_.value_or(0));
  return {left, groove.top(), on.x_of_ms(*end_mark_ms_) - left, groove.height()};
}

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

// A value change moves only the thumb (and the groove's fill, which ends at the thumb): repaint
// the strip from where it stood to where it stands. Everything else repaints the whole slider.
void Slider::sliderChange(SliderChange change) {
  const int previous = std::exchange(handle_position_, sliderPosition());
  if (change != QAbstractSlider::SliderValueChange) {
    QSlider::sliderChange(change);
    return;
  }
  const QRect moved = handle_rect(previous).united(handle_rect(handle_position_));
  update(moved.left(), 0, moved.width(), height());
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
