#include "platform/slider.h"

#include <algorithm>
#include <utility>

#include <QPainter>
#include <QStyleOptionSlider>

namespace ringlark {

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

// The same layers as QSlider's own paint, groove, ticks and handle, with the ticks from the picture.
void Slider::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QStyleOptionSlider option = style_option();
  option.subControls = QStyle::SC_SliderGroove;
  style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
  if (tickPosition() != QSlider::NoTicks) painter.drawPixmap(0, 0, tick_picture());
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
