#pragma once

#include <string>

#include <QLabel>

namespace ringlark {

// A caption drawn straight onto the parent's background: no background of its own, black,
// left-aligned, one line centred vertically, never wrapped.
class TransparentLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TransparentLabel(QWidget* parent = nullptr);

  // The caption as the program wrote it; the label shows it in the user's language.
  std::string caption() const { return caption_; }
  void set_caption(const std::string& caption);

 private:
  std::string caption_;
};

}  // namespace ringlark
