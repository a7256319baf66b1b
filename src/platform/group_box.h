#pragma once

#include <QGroupBox>
#include <QPixmap>

namespace ringlark {

// A frame around its children with no title. Children are placed relative to its top-left
// corner, as with a native group box, whose client area is the whole control.
class GroupBox : public QGroupBox {
  Q_OBJECT

 public:
  explicit GroupBox(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The box as the style draws it, kept until its size or look changes. The labels on the box
  // change every second, each change repaints the box beneath them, and some styles load their
  // frame's picture anew for every repaint.
  QPixmap picture_;
};

}  // namespace ringlark
