#pragma once

// Answers to the modal dialogs that a handler opens and waits in. Call one of these just before
// the code that shows the dialog: the answer runs from the dialog's own event loop.

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace ringlark::testing_support {

// Runs `answer` on the next modal widget of type Dialog, once it is up. Gives up after about
// five seconds, so a dialog that never comes fails the test's own checks instead of hanging.
template <class Dialog>
void when_next_modal(std::function<void(Dialog&)> answer, int tries_left = 500) {
  QTimer::singleShot(10, [answer = std::move(answer), tries_left]() mutable {
    if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
      answer(*dialog);
    } else if (tries_left > 0) {
      when_next_modal<Dialog>(std::move(answer), tries_left - 1);
    }
  });
}

// Puts `text` into the dialog's name field. Quietly: a person types with the focus in the field,
// and without the focus Qt would rewrite it with the file that its completion selects.
inline void type_name(QFileDialog& dialog, const std::string& text) {
  auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
  const QSignalBlocker quiet(field);
  field->setText(QString::fromUtf8(text));
}

// Types `path` (a full path or a bare name) into the next file dialog and confirms it.
inline void answer_next_file_dialog(const std::string& path) {
  when_next_modal<QFileDialog>([path](QFileDialog& dialog) {
    // Typed into the name field, as a person would: selecting through the dialog's model would
    // depend on how far its background listing of the folder has got.
    type_name(dialog, path);
    static_cast<QDialog&>(dialog).accept();
  });
}

// Types each of `names` in turn into the next file dialog and confirms it. A message or question
// that a name brings up is written to `said` and answered "no" (or OK), and the next name goes
// into the dialog that stays open. `said` must outlive the dialog.
inline void answer_next_file_dialog_in_turn(std::vector<std::string> names, std::vector<std::string>& said) {
  when_next_modal<QFileDialog>([names, &said](QFileDialog& dialog) {
    type_name(dialog, names.front());
    if (names.size() > 1) {
      when_next_modal<QMessageBox>([&said](QMessageBox& box) {
        said.push_back(box.text().toStdString());
        const bool question = box.button(QMessageBox::No) != nullptr;
        box.button(question ? QMessageBox::No : QMessageBox::Ok)->click();
      });
      answer_next_file_dialog_in_turn({names.begin() + 1, names.end()}, said);
    }
    static_cast<QDialog&>(dialog).accept();
  });
}

inline void cancel_next_file_dialog() {
  when_next_modal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
}

// What the next message box said; it is closed with its default button.
struct MessageSeen {
  std::string title;
  std::string text;
  bool shown = false;
};

inline void close_next_message_box(MessageSeen& seen) {
  when_next_modal<QMessageBox>([&seen](QMessageBox& box) {
    seen = {box.windowTitle().toStdString(), box.text().toStdString(), true};
    box.done(QMessageBox::Ok);
  });
}

}  // namespace ringlark::testing_support
