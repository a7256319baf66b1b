#include "platform/transparent_label.h"

#include <QPalette>

#include "platform/ui_text.h"

namespace ringlark {

TransparentLabel::TransparentLabel(QWidget* parent) : QLabel(parent) {
  setAutoFillBackground(false);
  setFrameShape(QFrame::NoFrame);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setWordWrap(false);
  // Captions are data, not markup: "<" in a path must show as typed.
  setTextFormat(Qt::PlainText);
  QPalette black_text = palette();
  black_text.setColor(QPalette::WindowText, Qt::black);
  setPalette(black_text);
}

void TransparentLabel::set_caption(const std::string& caption) {
  caption_ = caption;
  setText(ui_text(caption));
}

}  // namespace ringlark
