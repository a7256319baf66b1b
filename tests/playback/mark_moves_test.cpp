/*
 * Tests moving and nudging the start and end marks on the numbered song, and the frame length
 * one_frame_ms derives from the song's frames. The MarkMoves fixture sets marks through
 * set_start_at and set_end_at, then lets the scripted preview player record each request. A test
 * can so check both where a mark lands and what is sounded. MoveTools routes both the new ringtone
 * cut and the sounds through the same cutter, which answers at once. Moves stay between 0 and the
 * song's end, and a one-frame nudge uses samples per frame over sample rate.
 */
#include "playback/mark_moves.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playback/mark_commands.h"
#include "support/handler_test.h"
#include "support/numbered_song.h"
#include "support/scripted_preview_player.h"

namespace ringlark {
namespace {

// Two offsets and a rate with a frame size; the tests below vary only the rate and samples per
// frame.
std::shared_ptr<const SongFrames> frames_of(std::int64_t rate, std::int64_t samples_per_frame) {
  auto frames = std::make_shared<SongFrames>();
  frames->offsets = {0, 100};
  frames->sample_rate = rate;
  frames->samples_per_frame = samples_per_frame;
  return frames;
}

// The marks on testing_support::NumberedSong, as Play leaves it; the preview player records what
// it is asked to play.
class MarkMoves : public testing_support::HandlerTest {
 protected:
  void SetUp() override { as_after_play(song); }

  // Marks set afresh, as on a song just played.
  void set_marks(std::optional<std::int32_t> start, std::optional<std::int32_t> end) {
    // Zeroes offsets, positions, cut and slider marks first, so a mark left out of a case is
    // absent rather than kept from the case before.
    state.start_offset = 0;
    state.end_offset = 0;
    state.start_position.reset();
    state.end_position.reset();
    state.ringtone_data = {};
    controls.滑块条1.clear_marks();
    if (start) set_start_at(controls, state, cutter, *start, {});
    if (end) set_end_at(controls, state, cutter, *end, {});
    // Forgets the calls made during setup, so a test sees only what its own move plays.
    preview.calls.clear();
  }

  std::optional<std::int32_t> mark_ms(SliderMark mark) {
    return mark == SliderMark::start ? controls.滑块条1.start_mark_ms() : controls.滑块条1.end_mark_ms();
  }

  testing_support::NumberedSong song{dir};
  testing_support::ScriptedPreviewPlayer preview;
  // Cuts come at once, the new ringtone and the sounds alike.
  const MoveTools tools{preview, cutter, cutter};
};

TEST_F(MarkMoves, AMovedMarkStaysInTheSongAndItsNewEdgeSounds) {
  struct Case {
    const char* what;
    std::optional<std::int32_t> start;
    std::optional<std::int32_t> end;
    SliderMark mark;
    std::int32_t to;
    std::int32_t lies_at;
    std::vector<std::string> played;
  };
  // A mark at p ms lies at byte 100 + p x 50 / 24: two seconds are 4,166 or 4,167 bytes.
  const Case cases[] = {
      {"the start, with an end: the cut from its start",
       2'400,
       7'000,
       SliderMark::start,
       3'000,
       3'000,
       {"bytes 8333 x1"}},
      {"the end: the two seconds before it", 2'400, 7'000, SliderMark::end, 6'000, 6'000, {"bytes 4167 x1"}},
      {"the end less than two seconds after the start: the whole cut",
       2'400,
       7'000,
       SliderMark::end,
       3'000,
       3'000,
       {"bytes 1250 x1"}},
      {"the end without a start: from the song's start",
       std::nullopt,
       7'000,
       SliderMark::end,
       1'500,
       1'500,
       {"bytes 3125 x1"}},
      {"the start without an end: the two seconds after it",
       2'400,
       std::nullopt,
       SliderMark::start,
       3'000,
       3'000,
       {"bytes 4166 x1"}},
      {"the start near the song's end: up to it",
       2'400,
       std::nullopt,
       SliderMark::start,
       9'000,
       9'000,
       {"bytes 2083 x1"}},
      {"the end before the start: nothing to hear", 2'400, 7'000, SliderMark::end, 2'000, 2'000, {"stop"}},
      {"the start after the end: nothing to hear", 2'400, 7'000, SliderMark::start, 8'000, 8'000, {"stop"}},
      {"past the song's end", 2'400, 7'000, SliderMark::end, 12'000, 10'000, {"bytes 4167 x1"}},
      {"before its start", 2'400, 7'000, SliderMark::start, -300, 0, {"bytes 14583 x1"}},
  };
  // "bytes N x1" means N bytes played once. For example, a start moved to 3000 with the end at
  // 7000 sounds bytes 6350 to 14683, which is 8333. An end moved to 12000 is held at 10000 and
  // sounds bytes 16766 to 20933, which is 4167.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_marks(c.start, c.end);
    move_mark(controls, state, tools, c.mark, c.to);
    EXPECT_EQ(mark_ms(c.mark), c.lies_at);
    EXPECT_EQ(preview.calls, c.played);
  }
}

TEST_F(MarkMoves, AMovedStartSoundsExactlyTheCutThatSaveWouldWrite) {
  set_marks(2'400, 7'000);
  // 4812 ms lies at byte 10125; up to the end's 14683 that is 4558 bytes, the same range the
  // ringtone holds from 0-based 10124.
  move_mark(controls, state, tools, SliderMark::start, 4'812);
  EXPECT_EQ(state.ringtone_data, song.part(10'124, 4'558));
  EXPECT_EQ(preview.calls, (std::vector<std::string>{"bytes 4558 x1"}));
}

TEST_F(MarkMoves, KeysMoveAMarkByOneFrameOfTheSongOrByHalfASecond) {
  struct Case {
    std::shared_ptr<const SongFrames> frames;
    MarkNudge nudge;
    std::int32_t from;
    std::int32_t to;
  };
  const auto frames_48k = frames_of(48'000, 1152);  // 24 ms
  const auto frames_44k = frames_of(44'100, 1152);  // 26.12 ms
  const auto frames_8k = frames_of(8'000, 576);     // 72 ms, MPEG-2.5
  // Nudges round to whole ms. At 44.1 kHz one frame is 26.12 ms, so 2400 goes to 2426 later and to
  // 2374 earlier, not 2373.
  const Case cases[] = {
      {frames_48k, {SliderMark::start, true, NudgeStep::one_frame}, 2'400, 2'424},
      {frames_48k, {SliderMark::start, false, NudgeStep::one_frame}, 2'400, 2'376},
      {frames_44k, {SliderMark::start, true, NudgeStep::one_frame}, 2'400, 2'426},
      {frames_44k, {SliderMark::start, false, NudgeStep::one_frame}, 2'400, 2'374},
      {frames_8k, {SliderMark::end, true, NudgeStep::one_frame}, 7'000, 7'072},
      {frames_48k, {SliderMark::end, false, NudgeStep::one_frame}, 7'000, 6'976},
      {frames_48k, {SliderMark::end, true, NudgeStep::half_second}, 7'000, 7'500},
      {frames_44k, {SliderMark::start, false, NudgeStep::half_second}, 2'400, 1'900},
      // Within the song.
      {frames_48k, {SliderMark::start, false, NudgeStep::half_second}, 10, 0},
      {frames_48k, {SliderMark::start, false, NudgeStep::one_frame}, 0, 0},
      {frames_48k, {SliderMark::end, true, NudgeStep::half_second}, 9'900, 10'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.nudge.mark == SliderMark::start ? "start" : "end") << " from "
                                    << c.from << (c.nudge.later ? " later" : " earlier") << " at "
                                    << c.frames->sample_rate << " Hz");
    // Sets the frames the nudge measures by. The other mark sits at 0 or 10000, so it never blocks
    // the move.
    state.source_frames = c.frames;
    set_marks(c.nudge.mark == SliderMark::start ? c.from : 0,
              c.nudge.mark == SliderMark::end ? c.from : 10'000);
    nudge_mark(controls, state, tools, c.nudge);
    EXPECT_EQ(mark_ms(c.nudge.mark), c.to);
    EXPECT_EQ(preview.calls.size(), 1U) << "one sound a press";
  }
}

TEST_F(MarkMoves, EachPressMovesOnceAndItsSoundReplacesTheOneBefore) {
  set_marks(2'400, 7'000);
  const MarkNudge later{SliderMark::end, true, NudgeStep::one_frame};
  // Three one-frame steps bring the end from 7000 to 7072, still in second 7, so 标签10 keeps 00:07.
  for (int press = 0; press < 3; ++press) nudge_mark(controls, state, tools, later);
  EXPECT_EQ(controls.滑块条1.end_mark_ms(), 7'072);
  EXPECT_EQ(controls.标签10.caption(), "00:07");
  // The preview player plays one thing at a time: each request stops the one before.
  EXPECT_EQ(preview.calls, (std::vector<std::string>(3, "bytes 4167 x1")));
}

TEST_F(MarkMoves, NothingMovesWithoutASongOrWithoutTheMark) {
  // With no start mark, a start nudge changes nothing and 标签7 stays empty.
  set_marks(std::nullopt, 7'000);
  nudge_mark(controls, state, tools, {SliderMark::start, true, NudgeStep::one_frame});
  EXPECT_FALSE(controls.滑块条1.start_mark_ms().has_value()) << "no start mark to move";
  EXPECT_EQ(controls.标签7.caption(), "");

  // A length of 0 counts as no song: the move and the nudge leave the mark, label and cut
  // untouched and play nothing.
  player.length = 0;  // no song open
  const ByteBuffer cut = state.ringtone_data;
  move_mark(controls, state, tools, SliderMark::end, 3'000);
  nudge_mark(controls, state, tools, {SliderMark::end, true, NudgeStep::half_second});
  EXPECT_EQ(controls.滑块条1.end_mark_ms(), 7'000);
  EXPECT_EQ(controls.标签10.caption(), "00:07");
  EXPECT_EQ(state.ringtone_data, cut);
  EXPECT_TRUE(preview.calls.empty());
}

TEST(OneFrame, IsTheSongsSamplesPerFrameOverItsRateOnceItsFramesAreKnown) {
  struct Case {
    const char* what;
    std::optional<std::shared_ptr<const SongFrames>> frames;
    double ms;
  };
  const Case cases[] = {
      {"48 kHz", frames_of(48'000, 1152), 24.0},
      {"44.1 kHz", frames_of(44'100, 1152), 26.122448979591837},
      {"32 kHz", frames_of(32'000, 1152), 36.0},
      {"22.05 kHz, MPEG-2", frames_of(22'050, 576), 26.122448979591837},
      {"8 kHz, MPEG-2.5", frames_of(8'000, 576), 72.0},
      {"still being scanned: the common frame", std::nullopt, 26.122448979591837},
      {"the scan found none", nullptr, 26.122448979591837},
      {"no rate", frames_of(0, 1152), 26.122448979591837},
      {"no Play yet", ProgramState{}.source_frames, 26.122448979591837},
  };
  // Known frames give samples_per_frame / sample_rate in ms, for example 1152 / 44100 = 26.1224
  // ms. A scan still running, a scan that found none, a zero rate or a state never played all fall
  // back to that same 26.1224 ms.
  for (const Case& c : cases) {
    ProgramState state;
    state.source_frames = c.frames;
    EXPECT_DOUBLE_EQ(one_frame_ms(state), c.ms) << c.what;
  }
}

}  // namespace
}  // namespace ringlark
