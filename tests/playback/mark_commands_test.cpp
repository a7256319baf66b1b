#include "playback/mark_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/handler_test.h"
#include "support/numbered_song.h"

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
  controls.编辑框1.set_text(dir.write("song.mp3", "0123456789"));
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
      << "from the 1-based start offset";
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
  const Case cases[] = {
      {song, 2'000},                  // the end before the start
      {dir.path("typo.mp3"), 9'000},  // nothing to read
  };
  for (const Case& c : cases) {
    controls.编辑框1.set_text(song);
    player.positions = {9'000};
    set_end(controls, state);
    ASSERT_TRUE(controls.时钟2.is_running());

    controls.编辑框1.set_text(c.path);
    player.positions = {c.position};
    set_end(controls, state);
    EXPECT_TRUE(state.ringtone_data.empty()) << c.path;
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

// The marks on testing_support::NumberedSong, as Play leaves it.
class MarksAtPositions : public testing_support::HandlerTest {
 protected:
  void SetUp() override { play_the_song(); }

  void play_the_song() {
    state = ProgramState{};
    state.source_frames = known_frames(song.frames);
    state.source_size = static_cast<double>(song.bytes.size());
    player.length = testing_support::NumberedSong::length_ms;
    controls.编辑框1.set_text(song.path);
    controls.滑块条1.set_maximum(10);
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
  const Case cases[] = {
      {2'400, 7'000, "00:02", "00:07", 5'100, 14'683, 7, 5'099, 9'583, 500},
      {4'812, 5'000, "00:04", "00:05", 10'125, 10'516, 5, 10'124, 391, 500},
      {0, 10'000, "00:00", "00:10", 100, 20'933, 10, 99, 20'833, 500},
      {7'000, 2'400, "00:07", "00:02", 14'683, 5'100, 2, 0, 0, 0},  // the end before the start
  };
  for (const Case& c : cases) {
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
        controls.滑块条1.set_position(c.end / 1000);
        player.positions = {c.end};
        set_end(controls, state);
      } else {
        set_start_at(controls, state, c.start);
        set_end_at(controls, state, c.end);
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
  set_start_at(controls, state, 4'812);
  EXPECT_TRUE(state.ringtone_data.empty()) << "no end mark yet: the start only, as Set start";

  // Set end while the clock still shows the second before.
  controls.标签4.set_caption("00:06");
  controls.滑块条1.set_position(6);
  player.positions = {7'000};
  set_end(controls, state);

  set_start_at(controls, state, 2'400);
  EXPECT_EQ(controls.标签7.caption(), "00:02");
  EXPECT_EQ(controls.标签10.caption(), "00:06");
  EXPECT_EQ(state.end_slider, 6);
  EXPECT_EQ(state.end_offset, 14'683);
  EXPECT_EQ(state.ringtone_data, song.part(5'099, 9'583));
  EXPECT_EQ(controls.时钟2.period(), 500);

  set_start_at(controls, state, 8'000);
  EXPECT_TRUE(state.ringtone_data.empty()) << "the start after the end cuts nothing";
  EXPECT_EQ(controls.时钟2.period(), 0) << "and stops the end-mark watch, as Set end does";
}

}  // namespace
}  // namespace ringlark
