/*
 * Exercises Set start and Set end through a HandlerTest fixture. Each test checks what the two
 * commands write to the clock labels, the slider marks, the byte offsets in ProgramState, the
 * ringtone cut and the 时钟2 watch. WaitingMarks plays a made-up song through the scripted player
 * with deferred events, so marks can be set before the song's frames are known; their offsets and
 * cut must then follow when the length event brings the frames. Offsets are 1-based: a cut is
 * end_offset minus start_offset bytes starting at 0-based index start_offset - 1. MarksAtPositions
 * compares marks set by the buttons with marks set by set_start_at and set_end_at on a numbered
 * song.
 */
#include "playback/mark_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <QApplication>
#include <QCursor>

#include "core/made_frames.h"
#include "core/text_path.h"
#include "playback/playback_commands.h"
#include "support/file_dialog_answers.h"
#include "support/handler_test.h"
#include "support/numbered_song.h"

namespace ringlark {
namespace {

using MarkCommands = testing_support::HandlerTest;

// What Set end says of a played song that is gone or is no regular file any more.
std::string no_cut_from(const std::string& song) {
  return "无法从这首歌剪出铃声：\n" + song + "\n它已不存在，或已不是一个普通文件。";
}

// Marks on a made-up song of 48 kHz frames (24 ms and 96 bytes each, after a 10-byte tag), played
// through the scripted player with its events wired as the program wires them.
class WaitingMarks : public testing_support::HandlerTest {
 protected:
  // Wires the opened and length events to song_opened and song_length_known, so each delivered
  // event runs the rest of Play. It also puts the written song into 编辑框1 so that play(controls)
  // opens it.
  WaitingMarks() {
    player.on_opened([this](const OpenOutcome& opening) { song_opened(controls, state, cutter, opening); });
    player.on_length_known(
        [this](const SongLength& length) { song_length_known(controls, state, cutter, length); });
    player.song_frames = std::make_shared<SongFrames>(made.frames);
    // 240 ms is the song's ten frames at 24 ms each.
    player.length = 240;
    controls.编辑框1.set_text(song);
  }

  // Set start or Set end with the player at `position` and the clock showing `clock`.
  void mark(void (*set)(Controls&, ProgramState&, RingtoneCutter&), std::int32_t position,
            const char* clock) {
    // The player answers with `position` when asked, so the mark lands there. 标签4 supplies the
    // label text, which can disagree with the position.
    player.positions = {position};
    controls.标签4.set_caption(clock);
    set(controls, state, cutter);
  }
  // Adapts set_start, which takes no cutter, to the signature `mark` expects.
  static void start(Controls& c, ProgramState& s, RingtoneCutter&) { set_start(c, s); }

  // Saving counts as waiting only while both 按钮9 and 按钮10 are disabled. The tests read this as the
  // sign that a cut is pending.
  bool saving_waits() const { return !controls.按钮9.isEnabled() && !controls.按钮10.isEnabled(); }

  // `song` below holds the path where these bytes are written in the fixture's folder.
  const testing_support::MadeSong made =
      testing_support::made_song(testing_support::kMpeg1At32k, 96, 32, {0, 0, 20, 0, 100, 60, 0, 0, 120, 0});
  const std::string song = dir.write("made.mp3", made.bytes);
};

TEST_F(WaitingMarks, MarksSetWhileTheSongIsScannedWaitForItsFramesAndTheCutFollows) {
  // Deferred: play only opens the song, and each event is held until deliver_next hands it over,
  // in order.
  player.deferred = true;
  play(controls);
  player.deliver_next();  // opened; the scan still runs
  // Both marks show the clock text 00:00, so the labels cannot tell them apart. The offsets must
  // come from the positions 122 and 192 ms.
  mark(start, 122, "00:00");
  mark(set_end, 192, "00:00");
  EXPECT_EQ(controls.标签10.caption(), "00:00") << "the labels at once";
  EXPECT_EQ(state.start_offset, 0) << "the offsets wait for the frames";
  EXPECT_EQ(cutter.orders, 0);
  EXPECT_TRUE(saving_waits());
  // While the frames are awaited, a busy cursor is overridden; it must be gone once the cut
  // follows.
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);

  player.deliver_next();  // the length, with the frames
  // Sample 5856 lies 96 samples into frame 5: 10 + 5 x 96 + 8; sample 9216 begins frame 8.
  EXPECT_EQ(state.start_offset, 498);
  EXPECT_EQ(state.end_offset, 778);
  // The Info frame, the silent frame with 100 bytes of reservoir, frames 4 to 7.
  EXPECT_EQ(state.ringtone_data.size(), 192u + 144 + 4 * 96);
  EXPECT_FALSE(saving_waits());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // A cut that follows a waiting Set end still starts the end-mark watch at a 500 ms period.
  EXPECT_EQ(controls.时钟2.period(), 500);
}

TEST_F(WaitingMarks, ASetStartAfterAWaitingSetEndChangesNothingInItsCut) {
  player.deferred = true;
  play(controls);
  player.deliver_next();
  mark(start, 122, "00:00");
  mark(set_end, 192, "00:00");
  // This second Set start comes while the end mark waits. The pending cut keeps the earlier start,
  // and the new start only updates start_offset and start_position.
  mark(start, 24, "00:00");
  player.deliver_next();
  EXPECT_EQ(state.ringtone_data.size(), 192u + 144 + 4 * 96) << "from the start mark at 122 ms";
  EXPECT_EQ(state.start_offset, 106) << "frame 1, for the next Set end";
  EXPECT_EQ(state.start_position, 24);
}

TEST_F(WaitingMarks, SaveAndPreviewWaitForACutOnItsWay) {
  play(controls);
  // Play is not deferred here, so the frames are known at once and only the cut is held until
  // finish is called.
  cutter.deferred = true;
  mark(start, 122, "00:00");
  mark(set_end, 192, "00:00");
  ASSERT_EQ(cutter.orders, 1) << "the frames are known: the cut is ordered at once";
  EXPECT_TRUE(saving_waits());
  EXPECT_TRUE(state.ringtone_data.empty());
  // Delivers the held cut: saving is enabled again and the ringtone holds the same 192 + 144 + 384
  // = 720 bytes as in the scan case.
  cutter.finish();
  EXPECT_FALSE(saving_waits());
  EXPECT_EQ(state.ringtone_data.size(), 192u + 144 + 4 * 96);
}

TEST_F(WaitingMarks, ASongGoneOrReplacedSincePlayIsNamedAndCutsNothing) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> replace;
  };
  // Each case takes away what stands at the song's path and leaves either nothing or something
  // that is not a regular file.
  std::vector<Case> cases = {
      {"removed", [](const std::filesystem::path& path) { std::filesystem::remove(path); }},
      {"a folder in its place",
       [](const std::filesystem::path& path) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
       }},
  };
#ifndef _WIN32
  // mkfifo must succeed or the case stops; pipes are made only off Windows.
  cases.push_back({"a named pipe in its place", [](const std::filesystem::path& path) {
                     std::filesystem::remove(path);
                     ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                   }});
#endif
  const std::filesystem::path song_file = path_from_text(song);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all, because a folder may stand at the path from the case before. The song is then
    // written and played anew, so Play itself succeeds.
    std::filesystem::remove_all(song_file);
    dir.write("made.mp3", made.bytes);
    play(controls);
    mark(start, 122, "00:00");
    // The replacement comes after Set start and before Set end, so only Set end meets the changed
    // file.
    c.replace(song_file);
    testing_support::MessageSeen said;
    // Set end shows a modal box; this arms the next one to be closed and recorded in `said`.
    testing_support::close_next_message_box(said);
    mark(set_end, 192, "00:00");
    EXPECT_EQ(said.title, "设置终点");
    EXPECT_EQ(said.text, no_cut_from(song));
    EXPECT_TRUE(state.ringtone_data.empty());
    // A failed Set end leaves no cut pending and stops the watch (period 0).
    EXPECT_EQ(controls.时钟2.period(), 0);
    EXPECT_FALSE(saving_waits());
  }
}

TEST_F(WaitingMarks, AnotherSongDropsTheCutOnItsWayAndTheMarksThatWait) {
  struct Case {
    const char* what;
    bool frames_known;
  };
  // In the first case the song opens at once, so Set end orders a cut that the deferred cutter
  // holds. In the second, the player is deferred, so both marks wait in waiting_marks.
  for (const Case& c : {Case{"a cut on its way", true}, Case{"marks waiting for frames", false}}) {
    player.deferred = !c.frames_known;
    cutter.deferred = true;
    controls.编辑框1.set_text(song);
    play(controls);
    player.deliver_next();
    mark(start, 122, "00:00");
    mark(set_end, 192, "00:00");

    // The second song opens without deferral, so its Play completes at once.
    player.deferred = false;
    controls.编辑框1.set_text(dir.write("another.mp3", made.bytes));
    play(controls);
    // In both cases finish must report false once another song is played.
    EXPECT_FALSE(cutter.finish()) << c.what;
    EXPECT_TRUE(state.waiting_marks.empty()) << c.what;
    EXPECT_TRUE(state.ringtone_data.empty()) << c.what;
    EXPECT_FALSE(saving_waits()) << c.what;
    // The busy cursor set for the waiting marks must be cleared as well.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.what;
  }
}

TEST_F(MarkCommands, SetStartCopiesTheClockAndMarksTheStartOffset) {
  struct Case {
    std::int32_t position;
    std::int32_t length;
    double source_size;
    std::int32_t start_offset;
  };
  // start_offset is position x source_size / length, truncated toward zero. For example, 30000 x
  // 1000 / 200000 gives 150, and -1 x 100000 / 2000 gives -50.
  const Case cases[] = {
      {30'000, 200'000, 1000.0, 150},
      {-1, 200'000, 1000.0, 0},  // -1 x 1000 / 200000 truncates to 0
      {-1, 2'000, 100'000.0, -50},
      {5'000, 0, 1000.0, 0},  // no length: the division gives infinity, which converts to 0
  };
  for (const Case& c : cases) {
    // Set start copies 01:23 into 标签7 whatever the position.
    controls.标签4.set_caption("01:23");
    player.positions = {c.position};
    player.length = c.length;
    state.source_size = c.source_size;

    set_start(controls, state);

    EXPECT_EQ(controls.标签7.caption(), "01:23");
    EXPECT_EQ(state.start_offset, c.start_offset) << c.position << " of " << c.length;
  }
}

TEST_F(MarkCommands, SetEndCutsBetweenTheMarksAndStartsTheEndMarkWatch) {
  // played_path and 编辑框1 name different files, so the result shows which one the cut reads.
  state.played_path = dir.write("song.mp3", "0123456789");
  controls.编辑框1.set_text(dir.write("another.mp3", "abcdefghij"));
  controls.滑块条1.set_position(7);
  controls.标签4.set_caption("00:07");
  state.source_size = 10.0;
  // The end is 7000 x 10 / 10000 = 7. With start_offset 2, the cut is the 5 bytes at 0-based
  // indices 1 to 5.
  state.start_offset = 2;
  player.length = 10'000;
  player.positions = {7'000};

  set_end(controls, state, cutter);

  EXPECT_EQ(controls.标签10.caption(), "00:07");
  // end_slider comes from 滑块条1's position, 7, not from the player.
  EXPECT_EQ(state.end_slider, 7);
  EXPECT_EQ(state.end_offset, 7);
  EXPECT_EQ(std::string(state.ringtone_data.begin(), state.ringtone_data.end()), "12345")
      << "from the played song (not the box), from the 1-based start offset";
  EXPECT_EQ(controls.时钟2.period(), 500);
  EXPECT_TRUE(controls.时钟2.is_running());

  // start_count counts starts of 时钟2; it must not grow when the watch already runs.
  const std::int64_t starts = controls.时钟2.start_count();
  set_end(controls, state, cutter);
  EXPECT_EQ(controls.时钟2.start_count(), starts) << "a second Set end keeps the watch's phase";
}

TEST_F(MarkCommands, SetEndThatCutsNothingStopsTheEndMarkWatch) {
  const std::string song = dir.write("song.mp3", "0123456789");
  state.source_size = 10.0;
  state.start_offset = 5;
  player.length = 10'000;
  struct Case {
    std::string path;
    std::int32_t position;
    std::string said;  // empty: no message
  };
  // Each case first runs a Set end that cuts (from `song`, at 9000 ms) so the watch runs, then one
  // that cuts nothing. In the first case the end at 2000 ms gives offset 2, before start_offset 5,
  // so nothing is cut and nothing is said.
  std::vector<Case> cases = {
      {song, 2'000, ""},  // the end before the start
      {dir.path("gone.mp3"), 9'000, no_cut_from(dir.path("gone.mp3"))},
  };
#ifndef _WIN32
  // Replaced by a named pipe (which would block a read for ever) or a device (which never ends).
  const std::string pipe = dir.path("pipe.mp3");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  cases.push_back({pipe, 9'000, no_cut_from(pipe)});
  cases.push_back({"/dev/zero", 9'000, no_cut_from("/dev/zero")});
#endif
  for (const Case& c : cases) {
    state.played_path = song;
    player.positions = {9'000};
    set_end(controls, state, cutter);
    ASSERT_TRUE(controls.时钟2.is_running());

    state.played_path = c.path;
    player.positions = {c.position};
    testing_support::MessageSeen said;
    // Only cases that expect a message arm the closer; for the others, said.shown must stay false.
    if (!c.said.empty()) testing_support::close_next_message_box(said);
    set_end(controls, state, cutter);
    EXPECT_TRUE(state.ringtone_data.empty()) << c.path;
    EXPECT_EQ(said.shown, !c.said.empty()) << c.path;
    EXPECT_EQ(said.text, c.said);
    EXPECT_EQ(controls.时钟2.period(), 0);
    EXPECT_FALSE(controls.时钟2.is_running());
  }
}

TEST_F(MarkCommands, SetEndReadsTheStoredSliderPositionNotTheThumb) {
  controls.滑块条1.set_position(0);  // the thumb stays at 1
  // end_slider takes the stored value 0 even though the thumb shows 1.
  set_end(controls, state, cutter);
  EXPECT_EQ(state.end_slider, 0);
}

TEST_F(MarkCommands, SetStartAndSetEndPutTheMarksOnTheSliderAtThePositionsTheyRead) {
  struct Case {
    std::int32_t start_position;
    std::int32_t end_position;
  };
  // The labels say 00:19 and 01:01 after a seek; the marks lie at what the player said.
  const Case cases[] = {{19'250, 61'500}, {61'500, 19'250}, {-1, 61'500}};
  controls.滑块条1.set_maximum(200);
  player.length = 200'000;
  // The start mark lies at x_of_ms of the position Set start read, whatever the labels show, and a
  // -1 start leaves no start mark. The end mark is placed even when it lies before the start.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start_position << " to " << c.end_position);
    player.positions = {c.start_position};
    set_start(controls, state);
    player.positions = {c.end_position};
    set_end(controls, state, cutter);

    const SliderScale scale = controls.滑块条1.scale();
    if (c.start_position >= 0) {
      EXPECT_EQ(controls.滑块条1.start_mark_x(), scale.x_of_ms(c.start_position));
    } else {
      EXPECT_FALSE(controls.滑块条1.start_mark_x().has_value());
    }
    EXPECT_EQ(controls.滑块条1.end_mark_x(), scale.x_of_ms(c.end_position));
  }
}

// The marks on testing_support::NumberedSong, as Play leaves it.
class MarksAtPositions : public testing_support::HandlerTest {
 protected:
  void SetUp() override { play_the_song(); }

  // Resets ProgramState, applies as_after_play for the numbered song, and clears the slider marks
  // and 时钟2's period. This lets each loop iteration start fresh.
  void play_the_song() {
    state = ProgramState{};
    as_after_play(song);
    controls.滑块条1.clear_marks();
    controls.时钟2.set_period(0);
  }

  testing_support::NumberedSong song{dir};
};

TEST_F(MarksAtPositions, AMarkSetAtAPositionIsTheMarkItsButtonSetsThere) {
  struct Case {
    std::int32_t start;
    std::int32_t end;
    const char* start_label;
    const char* end_label;
    std::int32_t start_offset;
    std::int32_t end_offset;
    std::int32_t end_slider;
    std::size_t cut_first;  // 0-based, in the song's bytes
    std::size_t cut_count;  // 0: no cut
    std::int32_t watch_period;
  };
  // Offsets follow 100 + ms x 50 / 24 on the numbered song: 2400 ms gives 5100 and 7000 ms gives
  // 14683. The cut then starts at 0-based 5099 and holds 14683 - 5100 = 9583 bytes.
  const Case cases[] = {
      {2'400, 7'000, "00:02", "00:07", 5'100, 14'683, 7, 5'099, 9'583, 500},
      {4'812, 5'000, "00:04", "00:05", 10'125, 10'516, 5, 10'124, 391, 500},
      {0, 10'000, "00:00", "00:10", 100, 20'933, 10, 99, 20'833, 500},
      {7'000, 2'400, "00:07", "00:02", 14'683, 5'100, 2, 0, 0, 0},  // the end before the start
  };
  for (const Case& c : cases) {
    // Each case runs once through the buttons and once through set_start_at and set_end_at; both
    // routes must give identical labels, offsets, cut, watch and marks.
    for (const bool by_button : {true, false}) {
      SCOPED_TRACE(testing::Message()
                   << c.start << " to " << c.end << (by_button ? " by the buttons" : " by moves"));
      play_the_song();
      if (by_button) {
        // The clock and the slider show the player's position, as after a tick.
        controls.标签4.set_caption(c.start_label);
        player.positions = {c.start};
        set_start(controls, state);
        controls.标签4.set_caption(c.end_label);
        // The slider counts whole seconds, so end_slider is end / 1000: 7000 ms gives 7.
        controls.滑块条1.set_position(c.end / 1000);
        player.positions = {c.end};
        set_end(controls, state, cutter);
      } else {
        // The moves get no clock text or slider position. Their labels and end_slider must still
        // match what the buttons produce.
        set_start_at(controls, state, cutter, c.start, {});
        set_end_at(controls, state, cutter, c.end, {});
      }
      EXPECT_EQ(controls.标签7.caption(), c.start_label);
      EXPECT_EQ(controls.标签10.caption(), c.end_label);
      EXPECT_EQ(state.start_offset, c.start_offset);
      EXPECT_EQ(state.end_offset, c.end_offset);
      EXPECT_EQ(state.end_slider, c.end_slider);
      EXPECT_EQ(state.ringtone_data, song.part(c.cut_first, c.cut_count));
      EXPECT_EQ(controls.时钟2.period(), c.watch_period);
      EXPECT_EQ(controls.滑块条1.start_mark_ms(), c.start);
      EXPECT_EQ(controls.滑块条1.end_mark_ms(), c.end);
    }
  }
}

TEST_F(MarksAtPositions, ANewStartIsCutAtTheEndMarkWhichKeepsItsLabelAndSecond) {
  set_start_at(controls, state, cutter, 4'812, {});
  EXPECT_TRUE(state.ringtone_data.empty()) << "no end mark yet: the start only, as Set start";

  // Set end while the clock still shows the second before.
  controls.标签4.set_caption("00:06");
  controls.滑块条1.set_position(6);
  player.positions = {7'000};
  // The end's label and slider value come from 标签4 and 滑块条1 (00:06 and 6), while its offset comes
  // from the player's 7000 ms.
  set_end(controls, state, cutter);

  // Moving the start cuts again against the stored end mark, keeping the 00:06 label and slider
  // value 6 that Set end left.
  set_start_at(controls, state, cutter, 2'400, {});
  EXPECT_EQ(controls.标签7.caption(), "00:02");
  EXPECT_EQ(controls.标签10.caption(), "00:06");
  EXPECT_EQ(state.end_slider, 6);
  EXPECT_EQ(state.end_offset, 14'683);
  EXPECT_EQ(state.ringtone_data, song.part(5'099, 9'583));
  EXPECT_EQ(controls.时钟2.period(), 500);

  // 8000 ms lies after the end mark at 7000 ms.
  set_start_at(controls, state, cutter, 8'000, {});
  EXPECT_TRUE(state.ringtone_data.empty()) << "the start after the end cuts nothing";
  EXPECT_EQ(controls.时钟2.period(), 0) << "and stops the end-mark watch, as Set end does";
}

}  // namespace
}  // namespace ringlark
