/*
 * Checks that installing the Qt translation turns Qt's stock texts Chinese. It reads the Yes and
 * No buttons of a message box, and the file-name label of Qt's own save dialog while that dialog
 * is modal.
 */
#include "app/qt_translation.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "support/file_dialog_answers.h"

namespace ringlark {
namespace {

TEST(QtTranslation, QtsOwnDialogsAndButtonsSpeakChinese) {
  ASSERT_TRUE(install_qt_translation(*QApplication::instance()));
  QMessageBox question(QMessageBox::Question, "保存铃声", "?", QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(question.button(QMessageBox::Yes)->text().toStdString(), "是(&Y)");
  EXPECT_EQ(question.button(QMessageBox::No)->text().toStdString(), "否(&N)");

  QFileDialog dialog;
  // Forces Qt's own widget dialog, whose labels come from Qt's translations and can be read
  // through labelText.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  std::string file_name_label;
  // The callback reads the label while the dialog is shown, then rejects it so that the blocking
  // exec() below returns.
  testing_support::when_next_modal<QFileDialog>([&](QFileDialog& shown) {
    file_name_label = shown.labelText(QFileDialog::FileName).toStdString();
    shown.reject();
  });
  dialog.exec();
  // An untranslated label would hold the English word, and the emptiness check keeps a dialog
  // whose label was never read from passing.
  EXPECT_EQ(file_name_label.find("File"), std::string::npos) << file_name_label;
  EXPECT_FALSE(file_name_label.empty());
}

}  // namespace
}  // namespace ringlark
