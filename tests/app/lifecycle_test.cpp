/*
 * Checks the program's life from start to close and its event wiring, each case on a fresh Program
 * built by started_program with scripted or silent players and cutters. The shutdown cases check
 * which keys close the window, and that run_until_closed runs the exit clean-up once, empties
 * ringtone_data and drops the window. The wiring cases check that wire_events reports each row it
 * cannot attach, and the order in which Set start and Set end read the player. EndMarkStop drives
 * the clock and end-mark timers by hand on SimulatedSong's millisecond clock, so the stop at the
 * end mark needs no real waiting.
 */
#include <gtest/gtest.h>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/event_wiring.h"
#include "app/program.h"
#include "support/file_dialog_answers.h"
#include "support/scripted_cutter.h"
#include "support/scripted_song_player.h"
#include "support/silent_players.h"
#include "support/temp_dir.h"

namespace ringlark {
namespace {

// The song player defaults to NothingOpenPlayer; a window that cannot be created fails the calling
// case, but EXPECT_TRUE does not end it, so the program is still returned.
std::unique_ptr<Program> started_program(
    std::unique_ptr<SongPlayer> player = std::make_unique<testing_support::NothingOpenPlayer>()) {
  auto program =
      std::make_unique<Program>(std::move(player), std::make_unique<testing_support::SilentPreviewPlayer>(),
                                std::make_unique<testing_support::ScriptedCutter>(),
                                std::make_unique<testing_support::ScriptedCutter>());
  EXPECT_TRUE(program->create_window());
  return program;
}

TEST(Shutdown, EscClosesTheWindowWhicheverControlHasTheFocus) {
  const char* focused[] = {"编辑框1", "按钮1", "按钮2", "按钮3",  "按钮4",
                           "滑块条1", "按钮7", "按钮8", "按钮10", "按钮9"};
  for (const char* name : focused) {
    SCOPED_TRACE(name);
    auto program = started_program();
    MainWindow* window = program->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* control = window->findChild<QWidget*>(name);
    control->setFocus();
    ASSERT_TRUE(control->hasFocus());
    QTest::keyClick(control, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
  }
}

TEST(Shutdown, EnterAndF1DoNothing) {
  auto program = started_program();
  MainWindow* window = program->window();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  program->controls()->编辑框1.setFocus();
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F1})
    QTest::keyClick(&program->controls()->编辑框1, key);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(program->controls()->编辑框1.hasFocus()) << "Enter does not move the focus";
}

TEST(Shutdown, ClosingEndsTheLoopAndRunsTheExitCleanUpOnce) {
  struct Case {
    const char* how;
    void (*close)(MainWindow&);
    bool before_the_loop;  // closed right after start, before the message loop runs
  };
  const Case cases[] = {
      {"close box", [](MainWindow& window) { window.close(); }, false},
      {"Esc", [](MainWindow& window) { QTest::keyClick(&window, Qt::Key_Escape); }, false},
      {"close box right after start", [](MainWindow& window) { window.close(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto program = started_program();
    // Filled beforehand so that the clean-up's emptying of it shows.
    program->state().ringtone_data = {1, 2, 3};
    MainWindow* window = program->window();
    if (c.before_the_loop) {
      c.close(*window);
    } else {
      window->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window));
      // A zero-delay shot fires only once run_until_closed is running its loop, so these closes
      // come from inside the loop; the before-the-loop case closes with no loop running yet.
      QTimer::singleShot(0, window, [window, close = c.close] { close(*window); });
    }

    EXPECT_EQ(program->run_until_closed(), 0);
    EXPECT_EQ(program->exit_cleanups_run(), 1);
    EXPECT_TRUE(program->state().ringtone_data.empty());
    EXPECT_EQ(program->window(), nullptr) << "the window and its controls are gone";
    // Running again after the close still returns 0, and the count below shows that the clean-up
    // is not repeated.
    EXPECT_EQ(program->run_until_closed(), 0);
    EXPECT_EQ(program->exit_cleanups_run(), 1) << "the exit clean-up runs once";
  }
}

// A song player that records the order in which the handlers ask it.
class AskedPlayer : public testing_support::ScriptedSongPlayer {
 public:
  std::int32_t length_ms() const override {
    asked.push_back("length");
    return ScriptedSongPlayer::length_ms();
  }
  std::int32_t position_ms() const override {
    asked.push_back("position");
    return ScriptedSongPlayer::position_ms();
  }
  mutable std::vector<std::string> asked;
};

TEST(EventWiring, EveryRowFindsItsControl) {
  auto program = started_program();
  testing_support::SilentPreviewPlayer preview_player;
  testing_support::ScriptedCutter cutter;
  Context context{*program->window(), *program->controls(), program->state(), preview_player, cutter, cutter};
  // An empty list means every row of the program's own table found its control and an event that
  // control has.
  EXPECT_TRUE(wire_events(event_wiring(), context).empty());

  // Each row fails for a different reason: an unknown name, an event a label lacks, and two events
  // a push button lacks.
  const WiringRow wrong[] = {
      {"按钮99", Event::clicked, [](Context&) {}},
      {"标签4", Event::clicked, [](Context&) {}},  // a label has no clicked event
      {"按钮1", Event::tick, [](Context&) {}},
      {"按钮1", Event::created, [](Context&) {}},
  };
  EXPECT_EQ(wire_events(wrong, context), (std::vector<std::string>{"按钮99", "标签4", "按钮1", "按钮1"}));
}

TEST(EventWiring, SetStartAndSetEndAreOnTheirButtons) {
  auto owned = std::make_unique<AskedPlayer>();
  AskedPlayer& player = *owned;
  auto program = started_program(std::move(owned));
  Controls& controls = *program->controls();
  const testing_support::TempDir dir;
  // As Play of the song left it: the player tells no frames, so the cut is the song's bytes.
  program->state().played_path = dir.write("song.mp3", std::string(1000, 's'));
  program->state().source_size = 1000.0;
  // Worked through: 20 s of a 100 s song over 1,000 bytes is byte 200, 60 s is byte 600, and the
  // cut between them is 600 − 200 = 400 bytes.
  player.length = 100'000;
  player.positions = {20'000, 60'000};
  controls.标签4.set_caption("00:20");

  QTest::mouseClick(&controls.按钮7, Qt::LeftButton);
  EXPECT_EQ(controls.标签7.caption(), "00:20");
  EXPECT_EQ(program->state().start_offset, 200);
  EXPECT_EQ(player.asked, (std::vector<std::string>{"position", "length"}));

  controls.标签4.set_caption("01:00");
  controls.滑块条1.set_position(60);
  QTest::mouseClick(&controls.按钮8, Qt::LeftButton);
  EXPECT_EQ(controls.标签10.caption(), "01:00");
  EXPECT_EQ(program->state().end_slider, 60);
  EXPECT_EQ(program->state().end_offset, 600);
  EXPECT_EQ(program->state().ringtone_data.size(), 400u);
  EXPECT_EQ(controls.时钟2.period(), 500);
  EXPECT_EQ(player.asked, (std::vector<std::string>{"position", "length", "position", "length"}));
}

// A song on a simulated clock: the position is the time played since the last play, 0 after a
// stop with rewind.
class SimulatedSong : public testing_support::ScriptedSongPlayer {
 public:
  void play(std::int32_t from_ms) override {
    ScriptedSongPlayer::play(from_ms);
    // Back-dating the start by from_ms makes position_ms read from_ms plus the time since; a
    // negative start counts as 0.
    started_at = now - std::max(from_ms, 0);
    playing = true;
  }
  void stop_and_rewind() override {
    ScriptedSongPlayer::stop_and_rewind();
    // Only the stop of a playing song is recorded, so a -1 that was reset means no stop since.
    if (playing) stopped_at_position = now - started_at;
    playing = false;
  }
  std::int32_t position_ms() const override { return playing ? now - started_at : 0; }

  std::int32_t now = 0;
  std::int32_t started_at = 0;
  bool playing = false;
  std::int32_t stopped_at_position = -1;
};

// The program with both timers wired, driven on the simulated clock: each millisecond the timers'
// periodic events come as the running timers would deliver them, with no waiting.
class EndMarkStop : public ::testing::Test {
 protected:
  EndMarkStop() {
    auto owned = std::make_unique<SimulatedSong>();
    song = owned.get();
    song->length = 60'000;
    program = started_program(std::move(owned));
    controls = program->controls();
    controls->编辑框1.set_text(dir.write("song.mp3", std::string(60'000, 's')));
  }

  void click(PushButton& button) {
    // The watch starts with Set end's click, so its ticks come at that moment plus each multiple
    // of 500 ms.
    if (&button == &controls->按钮8) watch_started_at = song->now;
    QTest::mouseClick(&button, Qt::LeftButton);
  }

  void run_until(std::int32_t time) {
    for (; song->now < time; ++song->now) {
      // Clock ticks fall on every whole second of now after 0; with Play clicked at 0, that is
      // every whole second of the first play.
      if (song->now > 0 && song->now % 1000 == 0) controls->时钟1.tick_now();
      if (song->now > watch_started_at && (song->now - watch_started_at) % 500 == 0)
        controls->时钟2.tick_now();
    }
  }

  testing_support::TempDir dir;
  SimulatedSong* song = nullptr;
  std::unique_ptr<Program> program;
  Controls* controls = nullptr;
  std::int32_t watch_started_at = 0;
};

TEST_F(EndMarkStop, ASongPlayedThroughItsEndMarkStopsThereWhateverTheTimersPhases) {
  // Each of these Set end moments lies in second 10, after the clock's tick at 10,000 put the
  // slider at 10, and each gives the watch another phase.
  for (const std::int32_t set_end_at : {10'001, 10'250, 10'499, 10'500, 10'999}) {
    SCOPED_TRACE(set_end_at);
    song->now = 0;
    click(controls->按钮2);  // the clock ticks at every whole second from here
    run_until(3'000);
    click(controls->按钮7);
    run_until(set_end_at);
    click(controls->按钮8);
    ASSERT_EQ(program->state().end_slider, 10);
    ASSERT_TRUE(controls->时钟1.is_running());
    ASSERT_TRUE(controls->时钟2.is_running());

    run_until(set_end_at + 2'000);  // stopped right after the mark: 11 s, then played again
    // The second Play, at set_end_at + 2,000, starts the song from 0 between clock ticks. For
    // 10,250 it plays from 12,250: the watch tick at 22,750 still sees 9, the clock tick at 23,000
    // reads 10,750 and sets 10, and the watch tick at 23,250 stops the song at 11,000.
    click(controls->按钮2);
    song->stopped_at_position = -1;
    run_until(set_end_at + 2'000 + 15'000);

    EXPECT_FALSE(song->playing);
    EXPECT_GE(song->stopped_at_position, 10'000);
    EXPECT_LT(song->stopped_at_position, 11'500);
    EXPECT_EQ(controls->标签4.caption(), "00:00");
  }
}

TEST_F(EndMarkStop, TheClockAndTheWatchRunOnWhileSavesDialogIsOpen) {
  click(controls->按钮2);
  run_until(2'000);
  click(controls->按钮7);
  run_until(5'300);
  click(controls->按钮8);
  run_until(6'000);
  click(controls->按钮2);
  const std::int64_t clock_starts = controls->时钟1.start_count();
  const std::int64_t watch_starts = controls->时钟2.start_count();
  bool running_in_dialog = false;
  testing_support::when_next_modal<QFileDialog>([&](QFileDialog& dialog) {
    running_in_dialog = controls->时钟1.is_running() && controls->时钟2.is_running();
    // Time moves on inside the modal dialog. Play at 6,000 restarted the song, so the tick at
    // 11,000 reads 5,000 and sets the slider to 5, the end mark's second; the watch, started at
    // 5,300, ticks at 11,300 and stops the song at 5,300.
    run_until(6'000 + 7'000);
    dialog.reject();
  });
  click(controls->按钮9);

  EXPECT_TRUE(running_in_dialog);
  EXPECT_EQ(controls->时钟1.start_count(), clock_starts) << "the clock kept its phase";
  EXPECT_EQ(controls->时钟2.start_count(), watch_starts);
  EXPECT_FALSE(song->playing) << "the watch stopped the song at its end mark while Save waited";
  EXPECT_GE(song->stopped_at_position, 5'000);
  EXPECT_LT(song->stopped_at_position, 6'500);
  EXPECT_EQ(controls->标签4.caption(), "00:00");
}

}  // namespace
}  // namespace ringlark
