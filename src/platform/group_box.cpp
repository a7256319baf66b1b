#include "platform/group_box.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace ringlark {

namespace {

// How far in from the box's edges the frame's border may reach.
constexpr int kBorder = 8;

}  // namespace

GroupBox::GroupBox(QWidget* parent) : QGroupBox(parent) {
  setTitle(QString());
  setAlignment(Qt::AlignLeft);
  setFlat(false);
}

// Inside the border the picture gives the style's own pixels. On the border it does not always:
// its semi-transparent lines, drawn onto the picture and then onto the window, can come out a
// shade off, so a repaint that reaches the border is drawn by the style itself.
void GroupBox::paintEvent(QPaintEvent* event) {
  if (!rect().adjusted(kBorder, kBorder, -kBorder, -kBorder).contains(event->region().boundingRect())) {
    QGroupBox::paintEvent(event);
    return;
  }
  const qreal ratio = devicePixelRatioF();
  if (picture_.isNull() || picture_.deviceIndependentSize() != QSizeF(size()) ||
      picture_.devicePixelRatio() != ratio) {
    picture_ = QPixmap(size() * ratio);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(Qt::transparent);
    QPainter painter(&picture_);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
  }
  // Qt clips the painter to the region that needs it.
  QPainter(this).drawPixmap(0, 0, picture_);
}

void GroupBox::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange:
      picture_ = QPixmap();
      break;
    default:
      break;
  }
  QGroupBox::changeEvent(event);
}

}  // namespace ringlark
