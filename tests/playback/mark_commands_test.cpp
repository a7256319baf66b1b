#include "playback/mark_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "support/file_dialog_answers.h"
#include "support/handler_test.h"

namespace ringlark {
namespace {

using MarkCommands = testing_support::HandlerTest;

TEST_F(MarkCommands, SetStartCopiesTheClockAndMarksTheStartOffset) {
  struct Case {
    std::int32_t position;
    std::int32_t length;
    double source_size;
    std::int32_t start_offset;
  };
  const Case cases[] = {
      {30'000, 200'000, 1000.0, 150},
      {-1, 200'000, 1000.0, 0},  // -1 x 1000 / 200000 truncates to 0
      {-1, 2'000, 100'000.0, -50},
      {5'000, 0, 1000.0, 0},  // no length: the division gives infinity, which converts to 0
  };
  for (const Case& c : cases) {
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
  state.played_path = dir.write("song.mp3", "0123456789");
  controls.编辑框1.set_text(dir.write("another.mp3", "abcdefghij"));
  controls.滑块条1.set_position(7);
  controls.标签4.set_caption("00:07");
  state.source_size = 10.0;
  state.start_offset = 2;
  player.length = 10'000;
  player.positions = {7'000};

  set_end(controls, state);

  EXPECT_EQ(controls.标签10.caption(), "00:07");
  EXPECT_EQ(state.end_slider, 7);
  EXPECT_EQ(state.end_offset, 7);
  EXPECT_EQ(std::string(state.ringtone_data.begin(), state.ringtone_data.end()), "12345")
      << "from the played song (not the box), from the 1-based start offset";
  EXPECT_EQ(controls.时钟2.period(), 500);
  EXPECT_TRUE(controls.时钟2.is_running());

  const std::int64_t starts = controls.时钟2.start_count();
  set_end(controls, state);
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
  };
  std::vector<Case> cases = {
      {song, 2'000},                  // the end before the start
      {dir.path("gone.mp3"), 9'000},  // the played song is gone
  };
#ifndef _WIN32
  // Replaced by a named pipe (which would block a read for ever) or a device (which never ends).
  const std::string pipe = dir.path("pipe.mp3");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  cases.push_back({pipe, 9'000});
  cases.push_back({"/dev/zero", 9'000});
#endif
  for (const Case& c : cases) {
    state.played_path = song;
    player.positions = {9'000};
    set_end(controls, state);
    ASSERT_TRUE(controls.时钟2.is_running());

    state.played_path = c.path;
    player.positions = {c.position};
    testing_support::MessageSeen said;
    if (c.path != song) testing_support::close_next_message_box(said);
    set_end(controls, state);
    EXPECT_TRUE(state.ringtone_data.empty()) << c.path;
    EXPECT_EQ(said.shown, c.path != song) << "a song that is gone is said";
    EXPECT_EQ(controls.时钟2.period(), 0);
    EXPECT_FALSE(controls.时钟2.is_running());
  }
}

TEST_F(MarkCommands, SetEndReadsTheStoredSliderPositionNotTheThumb) {
  controls.滑块条1.set_position(0);  // the thumb stays at 1
  set_end(controls, state);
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
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start_position << " to " << c.end_position);
    player.positions = {c.start_position};
    set_start(controls, state);
    player.positions = {c.end_position};
    set_end(controls, state);

    const SliderScale scale = controls.滑块条1.scale();
    if (c.start_position >= 0) {
      EXPECT_EQ(controls.滑块条1.start_mark_x(), scale.x_of_ms(c.start_position));
    } else {
      EXPECT_FALSE(controls.滑块条1.start_mark_x().has_value());
    }
    EXPECT_EQ(controls.滑块条1.end_mark_x(), scale.x_of_ms(c.end_position));
  }
}

}  // namespace
}  // namespace ringlark
