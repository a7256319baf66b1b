#include "app/button_keys.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/control_factory.h"
#include "app/window_description.h"

namespace ringlark {
namespace {

// A key press and release as the keyboard sends them. QTest spells out the text of the keys it
// knows; the media keys carry none.
void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  if (key >= Qt::Key_MediaPlay && key <= Qt::Key_MediaTogglePlayPause) {
    QTest::sendKeyEvent(QTest::Click, target, key, QString(), modifiers);
  } else {
    QTest::keyClick(target, key, modifiers);
  }
}

// The window as start-up builds it, shown and active, with the typing focus in the source box.
// No handler is wired: a click only counts.
class ButtonKeysTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = create_main_window(window_description());
    ASSERT_NE(window_, nullptr);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    for (const char* name : {"按钮1", "按钮2", "按钮3", "按钮4", "按钮7", "按钮8", "按钮9", "按钮10"}) {
      clicks_[name] = std::make_unique<QSignalSpy>(button(name), &QPushButton::clicked);
    }
    edit_box().setFocus();
    ASSERT_TRUE(edit_box().hasFocus());
  }

  QPushButton* button(const char* name) { return window_->findChild<QPushButton*>(name); }
  QWidget& edit_box() { return *window_->findChild<QWidget*>("编辑框1"); }

  std::map<std::string, int> click_counts() const {
    std::map<std::string, int> counts;
    for (const auto& [name, spy] : clicks_)
      if (spy->count() > 0) counts[name] = static_cast<int>(spy->count());
    return counts;
  }

  std::unique_ptr<MainWindow> window_;
  std::map<std::string, std::unique_ptr<QSignalSpy>> clicks_;
};

TEST_F(ButtonKeysTest, EachKeyClicksItsButtonOnceWithTheFocusInTheSourceBox) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* button;
  };
  const Case cases[] = {
      {Qt::Key_O, Qt::ControlModifier, "按钮1"},     {Qt::Key_F5, Qt::NoModifier, "按钮2"},
      {Qt::Key_Space, Qt::ControlModifier, "按钮3"}, {Qt::Key_MediaTogglePlayPause, Qt::NoModifier, "按钮3"},
      {Qt::Key_MediaPlay, Qt::NoModifier, "按钮3"},  {Qt::Key_MediaPause, Qt::NoModifier, "按钮3"},
      {Qt::Key_B, Qt::ControlModifier, "按钮7"},     {Qt::Key_N, Qt::ControlModifier, "按钮8"},
      {Qt::Key_P, Qt::ControlModifier, "按钮10"},    {Qt::Key_S, Qt::ControlModifier, "按钮9"},
  };
  auto* box = qobject_cast<QLineEdit*>(&edit_box());
  ASSERT_NE(box, nullptr);
  box->setText("歌 a.mp3");
  box->setCursorPosition(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
    for (auto& [name, spy] : clicks_) spy->clear();
    press(box, c.key, c.modifiers);
    EXPECT_EQ(click_counts(), (std::map<std::string, int>{{c.button, 1}}));
    // The source box neither takes the key as typing or editing nor loses the focus.
    EXPECT_EQ(box->text().toStdString(), "歌 a.mp3");
    EXPECT_EQ(box->cursorPosition(), 2);
    EXPECT_TRUE(box->hasFocus());
  }
}

TEST_F(ButtonKeysTest, SpacePressesTheFocusedButtonAndOtherKeysDoNothing) {
  button("按钮7")->setFocus();
  QTest::keyClick(button("按钮7"), Qt::Key_Space);
  EXPECT_EQ(click_counts(), (std::map<std::string, int>{{"按钮7", 1}}));

  // Ctrl+Space is Pause/Resume also where a plain Space would press the focused button.
  QTest::keyClick(button("按钮7"), Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(click_counts(), (std::map<std::string, int>{{"按钮7", 1}, {"按钮3", 1}}));

  for (auto& [name, spy] : clicks_) spy->clear();
  edit_box().setFocus();
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F1, Qt::Key_Space, Qt::Key_S, Qt::Key_F5}) {
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_F5 ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::keyClick(&edit_box(), key, modifiers);
  }
  EXPECT_TRUE(click_counts().empty());
  EXPECT_TRUE(window_->isVisible());
}

TEST_F(ButtonKeysTest, EachButtonsTooltipNamesItsKey) {
  const std::pair<const char*, const char*> tooltips[] = {
      {"按钮1", "Ctrl+O"},
      {"按钮2", "F5"},
      {"按钮3", "Ctrl+Space"},
      {"按钮4", ""},  // Stop has no key
      // Set start and Set end also name the keys that move their marks.
      {"按钮7", "Ctrl+B\n移动起点：Alt+Left / Alt+Right 一帧，Alt+Shift+Left / Alt+Shift+Right 半秒"},
      {"按钮8", "Ctrl+N\n移动终点：Alt+Down / Alt+Up 一帧，Alt+Shift+Down / Alt+Shift+Up 半秒"},
      {"按钮10", "Ctrl+P"},
      {"按钮9", "Ctrl+S"},
  };
  for (const auto& [name, tooltip] : tooltips)
    EXPECT_EQ(button(name)->toolTip().toStdString(), tooltip) << name;
}

TEST_F(ButtonKeysTest, AKeyClicksNothingThatAClickWouldNot) {
  button("按钮7")->setEnabled(false);
  QTest::keyClick(&edit_box(), Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(click_counts().empty());
}

}  // namespace
}  // namespace ringlark
