#include "platform/push_button.h"

#include <utility>

#include "platform/ui_text.h"

namespace ringlark {

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {
  // Enter on a focused button clicks nothing: the window does not use Enter.
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] {
    if (clicked_) clicked_();
  });
}

void PushButton::set_caption(const std::string& caption) {
  caption_ = caption;
  setText(ui_text(caption));
}

void PushButton::on_clicked(std::function<void()> handler) { clicked_ = std::move(handler); }

}  // namespace ringlark
