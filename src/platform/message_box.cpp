#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/ui_text.h"

namespace ringlark {

namespace {

void show_message(QMessageBox::Icon icon, const std::string& title, const std::string& text) {
  QMessageBox box(icon, ui_text(title), ui_text(text), QMessageBox::Ok, QApplication::activeWindow());
  // Paths and OS reasons are data: never read them as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace

void show_error_message(const std::string& title, const std::string& text) {
  show_message(QMessageBox::Critical, title, text);
}

void show_information_message(const std::string& title, const std::string& text) {
  show_message(QMessageBox::Information, title, text);
}

}  // namespace ringlark
