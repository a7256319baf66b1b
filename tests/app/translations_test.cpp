/*
 * Tests the UI translations: Qt's stock texts in Chinese, the program's English translation of
 * window captions, tooltips and message boxes, and the untranslated window. The English fixture
 * loads a compiled translation from resources and installs it for one test only. It removes the
 * translation afterwards, so tests run without it see the window's own texts. Captions are read
 * through shown(), while handlers compare button captions with the program's own untranslated
 * constants.
 */
#include "app/translations.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <memory>
#include <string>

#include "app/control_factory.h"
#include "app/window_description.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"
#include "playback/captions.h"
#include "support/file_dialog_answers.h"

namespace ringlark {
namespace {

TEST(Chinese, QtsOwnDialogsAndButtonsSpeakChinese) {
  // Choosing Chinese must install Qt's own catalogue, so the stock buttons carry the Chinese words
  // with their mnemonic markers.
  ASSERT_TRUE(install_translations(*QApplication::instance(), UiLanguage::chinese));
  QMessageBox question(QMessageBox::Question, "保存铃声", "?", QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(question.button(QMessageBox::Yes)->text().toStdString(), "是(&Y)");
  EXPECT_EQ(question.button(QMessageBox::No)->text().toStdString(), "否(&N)");

  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  std::string file_name_label;
  testing_support::when_next_modal<QFileDialog>([&](QFileDialog& shown) {
    file_name_label = shown.labelText(QFileDialog::FileName).toStdString();
    shown.reject();
  });
  dialog.exec();
  EXPECT_EQ(file_name_label.find("File"), std::string::npos) << file_name_label;
  EXPECT_FALSE(file_name_label.empty());
}

// Installs the program's English translation for one test; the other tests see none.
class English : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so a missing .qm resource never lets a test
    // run with untranslated texts.
    ASSERT_TRUE(english_.load(":/i18n/ringlark_en.qm"));
    ASSERT_TRUE(QCoreApplication::installTranslator(&english_));
  }
  // Removed here so that the tests after this one see no English translation.
  void TearDown() override { QCoreApplication::removeTranslator(&english_); }

  QTranslator english_;
};

// Returns the visible text of a button or a label, and an empty string for any other widget, so a
// control of the wrong type fails the comparison.
std::string shown(const QWidget& control) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
    return button->text().toStdString();
  if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text().toStdString();
  return {};
}

TEST_F(English, TheWindowSpeaksEnglishAndTheProgramStillReadsItsOwnTexts) {
  const auto window = create_main_window(window_description());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle().toStdString(), "Ringlark - by Veltrano");
  const std::pair<const char*, const char*> captions[] = {
      {"透明标签1", "Song file:"}, {"按钮1", "Browse…"},     {"按钮2", "Play"},      {"按钮3", "Pause"},
      {"按钮4", "Stop ■"},         {"透明标签2", "Length:"}, {"透明标签4", "Time:"}, {"按钮7", "Set start"},
      {"按钮8", "Set end"},        {"按钮10", "Preview"},    {"按钮9", "Save"},      {"透明标签6", "Start:"},
      {"透明标签8", "End:"},
  };
  for (const auto& [name, english] : captions) {
    SCOPED_TRACE(name);
    auto* control = window->findChild<QWidget*>(name);
    EXPECT_EQ(shown(*control), english);
  }
  // Handlers compare 按钮3's caption with the texts they wrote.
  auto* pause = window->findChild<PushButton*>("按钮3");
  // caption() still returns the program's own source text while the button displays English, which
  // keeps handlers' comparisons working.
  EXPECT_EQ(pause->caption(), pause_caption);
  // Setting a caption stores the source text and shows its translation, as the next two checks
  // confirm.
  pause->set_caption(resume_caption);
  EXPECT_EQ(pause->text().toStdString(), "Resume");
  EXPECT_EQ(pause->caption(), resume_caption);
}

TEST_F(English, SetStartAndSetEndNameTheirMarkKeysInEnglish) {
  const auto window = create_main_window(window_description());
  ASSERT_NE(window, nullptr);
  // The first tooltip line is the shortcut, and the translated second line names the keys that
  // move the mark.
  EXPECT_EQ(
      window->findChild<QPushButton*>("按钮7")->toolTip().toStdString(),
      "Ctrl+B\nMove the start: Alt+Left / Alt+Right by one frame, Alt+Shift+Left / Alt+Shift+Right by half "
      "a second");
  EXPECT_EQ(
      window->findChild<QPushButton*>("按钮8")->toolTip().toStdString(),
      "Ctrl+N\nMove the end: Alt+Down / Alt+Up by one frame, Alt+Shift+Down / Alt+Shift+Up by half a second");
}

TEST_F(English, EveryTextOfTheDescriptionHasItsTranslation) {
  for (const ControlDescription& row : window_description().controls) {
    // Controls without text have nothing to translate. For the rest, an empty translation or one
    // equal to the source means the catalogue lacks the entry.
    if (row.text.empty()) continue;
    SCOPED_TRACE(std::string(row.text));
    const QString english = ui_text(row.text);
    EXPECT_NE(english.toStdString(), row.text);
    EXPECT_FALSE(english.isEmpty());
  }
}

TEST_F(English, MessagesAreTranslatedLineByLineAroundTheirData) {
  std::string title;
  std::string text;
  testing_support::when_next_modal<QMessageBox>([&](QMessageBox& box) {
    title = box.windowTitle().toStdString();
    text = box.text().toStdString();
    box.accept();
  });
  // The path in the middle line contains the same words as the first line, so the expected text
  // shows that only whole lines are translated and data lines pass through unchanged.
  show_error_message("播放音乐", "无法播放这个文件：\n/歌/无法播放这个文件：x.mp3\n这个文件不是 MP3 音频。");
  EXPECT_EQ(title, "Play");
  EXPECT_EQ(text, "This file cannot be played:\n/歌/无法播放这个文件：x.mp3\nThe file is not MP3 audio.");
}

// No translator is installed here, so the window keeps its own Chinese captions.
TEST(Chinese, WithoutATranslationTheWindowKeepsItsOwnTexts) {
  const auto window = create_main_window(window_description());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle().toStdString(), "Ringlark - Veltrano荣誉出品");
  EXPECT_EQ(shown(*window->findChild<QWidget*>("按钮1")), "浏览文件");
  EXPECT_EQ(shown(*window->findChild<QWidget*>("透明标签1")), "音乐文件：");
}

}  // namespace
}  // namespace ringlark
