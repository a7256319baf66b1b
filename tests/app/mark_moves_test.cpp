// Moving the marks in the program's own window: a drag on its slider and the mark keys, through
// the wiring to the handlers, with scripted players.

#include <gtest/gtest.h>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "playback/mark_commands.h"
#include "support/numbered_song.h"
#include "support/scripted_cutter.h"
#include "support/scripted_preview_player.h"
#include "support/scripted_song_player.h"

namespace ringlark {
namespace {

// The window after Play of testing_support::NumberedSong, Set start at 2.4 s and Set end at 7 s.
// Its slider is 472 px wide over 10 s: the tick of second 1 lies at x 7, the one of second 10 at
// x 464; the start mark's line at x 78, the end mark's at x 312.
class MarkMovesInTheWindow : public ::testing::Test {
 protected:
  // Pointers to the scripted players and cutter are kept before the Program takes ownership; Play,
  // Set start and Set end are then clicked, with the player's position scripted for each mark.
  void SetUp() override {
    auto song_player = std::make_unique<testing_support::ScriptedSongPlayer>();
    auto preview_player = std::make_unique<testing_support::ScriptedPreviewPlayer>();
    auto ringtone_cutter = std::make_unique<testing_support::ScriptedCutter>();
    player = song_player.get();
    preview = preview_player.get();
    cutter = ringtone_cutter.get();
    program = std::make_unique<Program>(std::move(song_player), std::move(preview_player),
                                        std::move(ringtone_cutter),
                                        std::make_unique<testing_support::ScriptedCutter>());
    ASSERT_TRUE(program->create_window());
    program->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(program->window()));

    controls().编辑框1.set_text(song.path);
    player->length = testing_support::NumberedSong::length_ms;
    player->song_frames = song.frames;
    QTest::mouseClick(&controls().按钮2, Qt::LeftButton);
    player->positions = {2'400};
    QTest::mouseClick(&controls().按钮7, Qt::LeftButton);
    player->positions = {7'000};
    QTest::mouseClick(&controls().按钮8, Qt::LeftButton);
    // The expected places fit a straight line through the ticks, 457 px for 9 s: 2.4 s lies at 7 +
    // 1.4 × 457 / 9 ≈ 78.1, so x 78, and 7 s at about 311.7, so x 312.
    ASSERT_EQ(controls().滑块条1.maximum(), 10);
    ASSERT_EQ(controls().滑块条1.start_mark_x(), 78);
    ASSERT_EQ(controls().滑块条1.end_mark_x(), 312);
    // Cleared so that each case sees only the player calls it makes itself.
    player->calls.clear();
  }

  Controls& controls() { return *program->controls(); }
  ProgramState& state() { return program->state(); }

  testing_support::TempDir dir;
  testing_support::NumberedSong song{dir};
  testing_support::ScriptedSongPlayer* player = nullptr;
  testing_support::ScriptedPreviewPlayer* preview = nullptr;
  testing_support::ScriptedCutter* cutter = nullptr;
  std::unique_ptr<Program> program;
};

TEST_F(MarkMovesInTheWindow, ADraggedMarkIsSetWhereItIsLetGoAndItsEdgeSounds) {
  Slider& slider = controls().滑块条1;
  // The press lands on the start mark's line, which grabs that mark.
  QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, {78, 11});
  QTest::mouseMove(&slider, {150, 11});
  QTest::mouseMove(&slider, {200, 11});
  EXPECT_TRUE(preview->calls.empty()) << "nothing sounds while the mark is dragged";
  // Letting go at x 200 sets the start at 1,000 + 193 × 9,000 / 457 ≈ 4,801 ms; the cut then runs
  // to the end's byte, 14,683 − 10,102 = 4,581 bytes, and the preview plays it once.
  QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, {200, 11});
  // 4,801 ms: byte 10,102; the cut up to the end's byte 14,683.
  EXPECT_EQ(slider.start_mark_ms(), 4'801);
  EXPECT_EQ(slider.start_mark_x(), 200);
  EXPECT_EQ(controls().标签7.caption(), "00:04");
  EXPECT_EQ(state().start_offset, 10'102);
  EXPECT_EQ(state().ringtone_data, song.part(10'101, 4'581));
  EXPECT_EQ(preview->calls, (std::vector<std::string>{"bytes 4581 x1"}));

  QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, {312, 11});
  QTest::mouseMove(&slider, {400, 11});
  // Let go at x 400: the end mark keeps its milliseconds, but end_slider keeps only the whole
  // second, 8; the cut grows to 18,308 − 10,102 = 8,206 bytes, and the preview plays the 18,308 −
  // 14,141 = 4,167 bytes before the end.
  QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, {400, 11});
  // 8,740 ms: byte 18,308; the two seconds before it from 6,740 ms, byte 14,141.
  EXPECT_EQ(slider.end_mark_ms(), 8'740);
  EXPECT_EQ(controls().标签10.caption(), "00:08");
  EXPECT_EQ(state().end_slider, 8);
  EXPECT_EQ(state().end_offset, 18'308);
  EXPECT_EQ(state().ringtone_data, song.part(10'101, 8'206));
  EXPECT_EQ(preview->calls, (std::vector<std::string>{"bytes 4581 x1", "bytes 4167 x1"}));
  EXPECT_TRUE(player->calls.empty()) << "no seek";
}

TEST_F(MarkMovesInTheWindow, TheMarkKeysWorkWhicheverControlHasTheFocus) {
  struct Case {
    const char* focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::int32_t start;
    std::int32_t end;
  };
  const Qt::KeyboardModifiers alt = Qt::AltModifier;
  const Qt::KeyboardModifiers alt_shift = Qt::AltModifier | Qt::ShiftModifier;
  // For this song one frame is 24 ms and Alt+Shift moves 500 ms; Left and Right move the start,
  // Down and Up the end, each key with a different control focused.
  const Case cases[] = {
      {"编辑框1", Qt::Key_Right, alt, 2'424, 7'000},     {"滑块条1", Qt::Key_Left, alt, 2'376, 7'000},
      {"按钮7", Qt::Key_Right, alt_shift, 2'900, 7'000}, {"编辑框1", Qt::Key_Left, alt_shift, 1'900, 7'000},
      {"滑块条1", Qt::Key_Up, alt, 2'400, 7'024},        {"按钮8", Qt::Key_Down, alt, 2'400, 6'976},
      {"编辑框1", Qt::Key_Up, alt_shift, 2'400, 7'500},  {"滑块条1", Qt::Key_Down, alt_shift, 2'400, 6'500},
  };
  auto* box = qobject_cast<QLineEdit*>(&controls().编辑框1);
  ASSERT_NE(box, nullptr);
  box->setCursorPosition(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.focus << " "
                                    << QKeySequence(c.key | c.modifiers).toString().toStdString());
    // Both marks go back to 2,400 and 7,000 ms before each key, so every case moves from the same
    // place.
    set_start_at(controls(), state(), *cutter, 2'400, {});
    set_end_at(controls(), state(), *cutter, 7'000, {});
    preview->calls.clear();
    auto* focused = program->window()->findChild<QWidget*>(c.focus);
    focused->setFocus();
    ASSERT_TRUE(focused->hasFocus());

    QTest::keyClick(focused, c.key, c.modifiers);
    EXPECT_EQ(controls().滑块条1.start_mark_ms(), c.start);
    EXPECT_EQ(controls().滑块条1.end_mark_ms(), c.end);
    EXPECT_EQ(preview->calls.size(), 1U) << "the new edge sounds";
    EXPECT_TRUE(focused->hasFocus());
  }
  // The text and cursor, set once before the loop, are checked after all eight keys, so no key in
  // any case typed into the box or moved its cursor.
  EXPECT_EQ(box->text().toStdString(), song.path) << "no key was typed into the box";
  EXPECT_EQ(box->cursorPosition(), 3);
  EXPECT_TRUE(player->calls.empty()) << "no key moved the slider to seek";
  EXPECT_EQ(controls().滑块条1.position(), 1);
}

TEST_F(MarkMovesInTheWindow, SetStartAndSetEndNameTheirMarkKeys) {
  EXPECT_EQ(controls().按钮7.toolTip().toStdString(),
            "Ctrl+B\n移动起点：Alt+Left / Alt+Right 一帧，Alt+Shift+Left / Alt+Shift+Right 半秒");
  EXPECT_EQ(controls().按钮8.toolTip().toStdString(),
            "Ctrl+N\n移动终点：Alt+Down / Alt+Up 一帧，Alt+Shift+Down / Alt+Shift+Up 半秒");
}

}  // namespace
}  // namespace ringlark
