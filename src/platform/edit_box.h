#pragma once

#include <string>

#include <QLineEdit>

namespace ringlark {

// A one-line text field the user can type into; no length limit.
class EditBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit EditBox(QWidget* parent = nullptr);

  std::string text() const;
  void set_text(const std::string& text);

 protected:
  // Dragged files are left to the window, which opens them as Browse does; a file manager's
  // drag also carries the file's URL as text, which would otherwise be typed in at the cursor.
  void dragEnterEvent(QDragEnterEvent* event) override;
};

}  // namespace ringlark
