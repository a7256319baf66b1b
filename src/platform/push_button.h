#pragma once

#include <functional>
#include <string>

#include <QPushButton>

namespace ringlark {

// An ordinary push button (never a default button): a caption and a clicked event.
class PushButton : public QPushButton {
  Q_OBJECT

 public:
  explicit PushButton(QWidget* parent = nullptr);

  // The caption as the program wrote it; the button shows it in the user's language.
  std::string caption() const { return caption_; }
  void set_caption(const std::string& caption);
  // A disabled button takes no click, and no key either.
  void set_enabled(bool enabled) { setEnabled(enabled); }

  // The one handler of the clicked event; a later call replaces it.
  void on_clicked(std::function<void()> handler);

 private:
  std::string caption_;
  std::function<void()> clicked_;
};

}  // namespace ringlark
