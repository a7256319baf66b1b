/*
 * Tests Play, pause, stop, seek and browse as they act on the player, the controls and
 * ProgramState. The fixture wires the scripted player's opened, length and loudness events to
 * song_opened, song_length_known and song_loudness_grew. So play(controls) only opens the song,
 * and the events finish Play, either at once or, when deferred, as they are delivered. The tests
 * check the slider's range and position, the length label, the playback caption and clock, and the
 * marks a song keeps or loses. They also check that events of a superseded Play never reach the
 * handlers.
 */
#include "playback/playback_commands.h"

#include <gtest/gtest.h>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "support/file_dialog_answers.h"
#include "support/handler_test.h"

namespace ringlark {
namespace {

using Calls = std::vector<std::string>;

class PlaybackCommands : public testing_support::HandlerTest {
 protected:
  PlaybackCommands() {
    // As the program wires them: the player's events run the rest of Play.
    player.on_opened([this](const OpenOutcome& opening) { song_opened(controls, state, cutter, opening); });
    player.on_length_known(
        [this](const SongLength& length) { song_length_known(controls, state, cutter, length); });
    player.on_loudness_grew(
        [this](const LoudnessEnvelope& loudness) { song_loudness_grew(controls, loudness); });
  }
};

TEST_F(PlaybackCommands, PlayOpensAndPlaysTheSongAndShowsWhatItIs) {
  struct Case {
    std::string bytes;  // of the file named in 编辑框1; none for an empty 编辑框1
    std::int32_t length;
    const char* length_text;
    std::int32_t slider_maximum;
  };
  // The length label truncates to whole seconds: 207999 ms is 207 s, shown as 03:27, and the
  // slider maximum is also 207. 40,000,000 ms is 666 minutes 40 seconds, while the maximum is held
  // at 32767.
  const Case cases[] = {
      {"0123456789", 207'999, "03:27", 207},
      {"", 0, "00:00", 0},  // a song whose length the player cannot tell
      {"x", 40'000'000, "666:40", 32767},
  };
  for (const Case& c : cases) {
    const std::string path = c.bytes.empty() ? "" : dir.write("song.mp3", c.bytes);
    controls.编辑框1.set_text(path);
    controls.按钮3.set_caption("继续播放");
    player.calls.clear();
    player.length = c.length;
    // No frames when 编辑框1 is empty; source_frames must equal whatever the player reports.
    player.song_frames =
        c.bytes.empty() ? nullptr : std::make_shared<SongFrames>(SongFrames{{0, 10}, 1000, 10, 0, {}});

    play(controls);

    // play opens whatever 编辑框1 names, even empty text, then asks to play with -1.
    EXPECT_EQ(player.calls, (Calls{"open " + path, "play -1"}));
    EXPECT_EQ(controls.按钮3.caption(), "暂停播放") << "playback has started";
    // Play puts the slider at 1, its lowest seek position.
    EXPECT_EQ(controls.滑块条1.position(), 1);
    EXPECT_EQ(controls.滑块条1.maximum(), c.slider_maximum);
    EXPECT_EQ(controls.标签2.caption(), c.length_text);
    EXPECT_EQ(state.source_size, static_cast<double>(c.bytes.size()));
    EXPECT_EQ(state.source_frames, player.song_frames) << "the marks use the frames of the song played";
    EXPECT_EQ(controls.时钟1.period(), 1000);
  }
}

TEST_F(PlaybackCommands, PlayOfWhatCannotBePlayedSaysWhyAndChangesNothing) {
  const std::string song = dir.write("song.mp3", "0123456789");
  const std::pair<std::string, OpenResult> cases[] = {
      {song, OpenResult::not_found},     {song, OpenResult::folder},         {song, OpenResult::empty},
      {song, OpenResult::unreadable},    {song, OpenResult::not_mpeg_audio}, {song, OpenResult::output_full},
      {song, OpenResult::mixed_formats}, {song, OpenResult::failed},         {"", OpenResult::not_found},
  };
  // Each reason must appear in the message for the matching case.
  const std::string reasons[] = {
      "找不到", "文件夹", "空的", "权限", "不是 MP3", "已满", "拼接", "the disk went away", "浏览文件"};
  player.open_detail = "the disk went away";  // what a failure says; only `failed` shows it
  // These values are set before the loop, so each failed Play can be seen leaving them alone.
  controls.滑块条1.set_maximum(120);
  controls.滑块条1.set_position(42);
  state.played_path = dir.write("played.mp3", "0123456789");
  state.ringtone_data = {'c', 'u', 't'};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [path, result] = cases[i];
    controls.编辑框1.set_text(path);
    controls.按钮3.set_caption("继续播放");
    controls.标签2.set_caption("01:00");
    player.calls.clear();
    player.open_result = result;
    testing_support::MessageSeen seen;
    testing_support::close_next_message_box(seen);

    play(controls);

    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "播放音乐");
    // The message must contain both the path and the reason as substrings.
    EXPECT_NE(seen.text.find(path), std::string::npos) << seen.text;
    EXPECT_NE(seen.text.find(reasons[i]), std::string::npos) << seen.text;
    EXPECT_EQ(player.calls, Calls{"open " + path});
    EXPECT_EQ(controls.按钮3.caption(), "继续播放");
    EXPECT_EQ(controls.标签2.caption(), "01:00");
    EXPECT_EQ(controls.滑块条1.position(), 42);
    EXPECT_EQ(controls.滑块条1.maximum(), 120);
    EXPECT_EQ(state.source_size, 0.0);
    EXPECT_FALSE(controls.时钟1.is_running());
    EXPECT_EQ(state.ringtone_data.size(), 3u) << "the marks stay with the song played last";
  }
}

TEST_F(PlaybackCommands, AnotherSongStartsWithNoMarksAndTheSameSongKeepsThem) {
  const std::string song = dir.write("song.mp3", "0123456789");
  struct Case {
    std::string next;
    bool keeps_marks;
  };
  // The same file under a "./" path or through a link keeps the marks, while the same bytes in
  // another file drop them.
  std::vector<Case> cases = {
      {song, true},
      {dir.path("./song.mp3"), true},
      {dir.write("other.mp3", "0123456789"), false},  // the same bytes in another file
  };
#ifndef _WIN32  // Windows lets only administrators make symbolic links
  std::filesystem::create_symlink(dir.path() / "song.mp3", dir.path() / "link.mp3");
  cases.push_back({dir.path("link.mp3"), true});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    // Each case starts fresh, plays the song, then plants marks as if they had been set on it.
    state = {};
    controls.编辑框1.set_text(song);
    play(controls);
    state.start_offset = 2;
    state.end_offset = 7;
    state.end_slider = 7;
    state.ringtone_data = {'c', 'u', 't'};
    controls.标签7.set_caption("00:02");
    controls.标签10.set_caption("00:07");
    controls.时钟2.set_period(500);
    controls.滑块条1.set_start_mark(2'000);
    controls.滑块条1.set_end_mark(7'000);

    controls.编辑框1.set_text(c.next);
    play(controls);

    // played_path takes the text as typed, even when the marks are kept.
    EXPECT_EQ(state.played_path, c.next);
    if (c.keeps_marks) {
      EXPECT_EQ(state.start_offset, 2);
      EXPECT_EQ(state.end_offset, 7);
      EXPECT_EQ(state.end_slider, 7);
      EXPECT_EQ(state.ringtone_data.size(), 3u);
      EXPECT_EQ(controls.标签7.caption(), "00:02");
      EXPECT_EQ(controls.标签10.caption(), "00:07");
      EXPECT_TRUE(controls.时钟2.is_running());
      EXPECT_TRUE(controls.滑块条1.start_mark_x().has_value());
      EXPECT_TRUE(controls.滑块条1.end_mark_x().has_value());
    } else {
      EXPECT_EQ(state.start_offset, 0);
      EXPECT_EQ(state.end_offset, 0);
      EXPECT_EQ(state.end_slider, 0);
      EXPECT_TRUE(state.ringtone_data.empty());
      EXPECT_EQ(controls.标签7.caption(), "");
      EXPECT_EQ(controls.标签10.caption(), "");
      EXPECT_EQ(controls.时钟2.period(), 0);
      EXPECT_FALSE(controls.时钟2.is_running());
      EXPECT_FALSE(controls.滑块条1.start_mark_x().has_value());
      EXPECT_FALSE(controls.滑块条1.end_mark_x().has_value());
    }
  }
}

TEST_F(PlaybackCommands, LateEventsShowTheirValuesAndOnlyTheLastSongsCount) {
  // play sends only the open, and each deliver_next hands over one event.
  player.deferred = true;
  const auto frames = std::make_shared<SongFrames>(SongFrames{{0, 10}, 1000, 10, 0, {}});
  player.song_frames = frames;
  player.length = 61'000;
  controls.编辑框1.set_text(dir.write("first.mp3", "0123456789"));
  play(controls);
  EXPECT_EQ(player.calls.size(), 1u) << "nothing but the open before the opened event";

  player.deliver_next();  // opened: the song plays; its length is still being found
  EXPECT_EQ(player.calls.back(), "play -1");
  EXPECT_EQ(controls.标签2.caption(), "");
  player.deliver_next();  // the length, with the frames
  EXPECT_EQ(controls.标签2.caption(), "01:01");
  EXPECT_EQ(controls.滑块条1.maximum(), 61);
  EXPECT_EQ(state.source_frames, frames);
  // A later length event replaces the shown length and maximum: 62500 ms shows 01:02 and a maximum
  // of 62.
  player.queue_length(62'500, frames);  // a scan corrected the Info frame's length
  player.deliver_next();
  EXPECT_EQ(controls.标签2.caption(), "01:02");
  EXPECT_EQ(controls.滑块条1.maximum(), 62);

  // Two Plays before their events come: the first song's are stale and never reach a handler.
  player.length = 5'000;
  controls.编辑框1.set_text(dir.write("second.mp3", "01234"));
  play(controls);
  player.length = 7'000;
  const std::string third = dir.write("third.mp3", "0123456");
  controls.编辑框1.set_text(third);
  play(controls);
  player.deliver_all();
  EXPECT_EQ(state.played_path, third);
  EXPECT_EQ(controls.标签2.caption(), "00:07");
  EXPECT_EQ(state.source_size, 7.0);
  // The two "play -1" calls belong to the first song and the third; the second song's opened event
  // is dropped.
  EXPECT_EQ(std::count(player.calls.begin(), player.calls.end(), "play -1"), 2)
      << "one for each song that opened";
}

TEST_F(PlaybackCommands, TheSliderShowsTheLoudnessOfTheOpenSongAsItGrows) {
  // Each growth replaces the whole envelope with the peaks it carries.
  player.loudness_grew({100, {0.5f, 0.25f}});
  EXPECT_EQ(controls.滑块条1.loudness().peaks, (std::vector<float>{0.5f, 0.25f}));
  player.loudness_grew({100, {0.5f, 0.25f, 1.0f}});
  EXPECT_EQ(controls.滑块条1.loudness().peaks, (std::vector<float>{0.5f, 0.25f, 1.0f}));

  // A song that opens has nothing measured yet: the last song's envelope goes, also for the same
  // song played again, whose envelope is measured anew.
  controls.编辑框1.set_text(dir.write("song.mp3", "0123456789"));
  play(controls);
  EXPECT_TRUE(controls.滑块条1.loudness().peaks.empty());
}

TEST_F(PlaybackCommands, ASecondPlayKeepsTheClocksPhase) {
  play(controls);
  // start_count must not grow: a running 时钟1 is not restarted by a second Play.
  const std::int64_t starts = controls.时钟1.start_count();
  play(controls);
  EXPECT_EQ(controls.时钟1.start_count(), starts);
  EXPECT_TRUE(controls.时钟1.is_running());
}

TEST_F(PlaybackCommands, TheCaptionDecidesBetweenPauseAndPlayingOn) {
  // Only the caption decides: each call either sends "pause toggle" or "play -1" and swaps the
  // caption.
  pause_or_resume(controls);
  EXPECT_EQ(controls.按钮3.caption(), "继续播放");
  pause_or_resume(controls);
  EXPECT_EQ(controls.按钮3.caption(), "暂停播放");
  EXPECT_EQ(player.calls, (Calls{"pause toggle", "play -1"}));
}

TEST_F(PlaybackCommands, StopTouchesOnlyThePlayer) {
  play(controls);
  pause_or_resume(controls);
  player.calls.clear();
  // Stop sends only "stop". The caption stays 继续播放 from the pause, and 时钟1 keeps running.
  stop(controls);
  EXPECT_EQ(player.calls, Calls{"stop"});
  EXPECT_EQ(controls.按钮3.caption(), "继续播放");
  EXPECT_TRUE(controls.时钟1.is_running());
}

TEST_F(PlaybackCommands, TheUsersSliderMovesSeekInWholeSeconds) {
  // Only user moves reach seek; each asks to play from position x 1000 ms and sets the caption to
  // 暂停播放.
  controls.滑块条1.on_position_changed([&] { seek(controls); });
  controls.滑块条1.set_maximum(30);
  controls.按钮3.set_caption("继续播放");

  // End gives 30 (30000 ms), Left gives 29, and Home gives 1.
  QTest::keyClick(&controls.滑块条1, Qt::Key_End);
  QTest::keyClick(&controls.滑块条1, Qt::Key_Left);
  QTest::keyClick(&controls.滑块条1, Qt::Key_Home);  // the left end is 1 s, never 0
  controls.滑块条1.set_position(12);                 // the program's writes never seek

  EXPECT_EQ(player.calls, (Calls{"play 30000", "play 29000", "play 1000"}));
  EXPECT_EQ(controls.按钮3.caption(), "暂停播放");
}

TEST_F(PlaybackCommands, BrowsePutsTheConfirmedPathIntoTheEditBox) {
  const std::string song = dir.write("歌 1.mp3", "x");
  controls.编辑框1.set_text("typed.mp3");

  // The cancelled dialog must leave 编辑框1 as typed.
  testing_support::cancel_next_file_dialog();
  browse(controls);
  EXPECT_EQ(controls.编辑框1.text(), "typed.mp3") << "a cancelled dialog changes nothing";

  testing_support::answer_next_file_dialog(song);
  browse(controls);
  EXPECT_EQ(controls.编辑框1.text(), song);
  // An accepted dialog must have been an open dialog with the mp3 filter.
  EXPECT_EQ(controls.通用对话框1.kind(), FileDialogKind::open);
  EXPECT_EQ(controls.通用对话框1.filter(), "mp3文件|*.mp3");
  EXPECT_EQ(controls.时钟2.period(), 0) << "only an end mark starts the watch";
}

}  // namespace
}  // namespace ringlark
