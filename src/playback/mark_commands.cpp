#include "playback/mark_commands.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/clock_text.h"
#include "core/file_read.h"
#include "core/marks.h"
#include "core/truncating_conversion.h"
#include "platform/busy_cursor.h"
#include "platform/message_box.h"

namespace ringlark {
namespace {

// Save and Preview take no click while a cut is on its way, and the cursor says why.
void wait_for_the_cut(Controls& controls, bool waiting) {
  controls.按钮9.set_enabled(!waiting);
  controls.按钮10.set_enabled(!waiting);
  show_busy_cursor(waiting);
}

// Names the played song that gave no cut because it is gone or no regular file any more. Before
// any Play there is no song to name; a song that is there but cannot be read is not said.
void say_why_there_is_no_cut(const std::string& song_path, ReadError reason) {
  if (song_path.empty()) return;
  switch (reason) {
    case ReadError::not_found:
    case ReadError::not_a_regular_file:
      show_error_message("设置终点",
                         "无法从这首歌剪出铃声：\n" + song_path + "\n它已不存在，或已不是一个普通文件。");
      return;
    case ReadError::unreadable:
      return;
  }
}

void take_the_cut(Controls& controls, ProgramState& state, ReadResult cut) {
  const std::optional<ReadError> unread = cut ? std::nullopt : std::optional(cut.error());
  state.ringtone_data = std::move(cut).value_or(ByteBuffer());
  wait_for_the_cut(controls, false);
  // The watch runs exactly while a cut exists: an end mark that cut nothing (a song gone, an end
  // before the start) must not stop later playback.
  controls.时钟2.set_period(state.ringtone_data.empty() ? 0 : 500);
  if (unread) say_why_there_is_no_cut(state.played_path, *unread);
}

void place_start(Controls& controls, ProgramState& state, std::int32_t position) {
  state.start_offset = mark_offset(state, position, controls.媒体播放1.length_ms());
}

// The end mark's offset and the cut up to it, made on the cutter's thread; `then` follows the cut.
void place_end(Controls& controls, ProgramState& state, RingtoneCutter& cutter, const WaitingMark& mark,
               const CutArrived& then = {}) {
  const std::int32_t length = controls.媒体播放1.length_ms();
  state.end_offset = mark_offset(state, mark.position, length);
  // From the song that the marks were taken on, whatever the box names now.
  cutter.cut(
      // The start offset is the start mark's as it stood at this Set end: the marks are placed in
      // the order they were set.
      cut_order(state, mark.start_position, state.start_offset, mark.position, length, state.played_path),
      [&controls, &state, then](ReadResult cut) {
        take_the_cut(controls, state, std::move(cut));
        if (then) then(state.ringtone_data);
      });
}

// The start mark at `position`: on the slider at once, its offset now or once the frames are known.
void start_mark_at(Controls& controls, ProgramState& state, std::int32_t position) {
  state.start_position = position;
  controls.滑块条1.set_start_mark(position);
  if (frames_known(state)) {
    place_start(controls, state, position);
  } else {
    state.waiting_marks.push_back({false, position, std::nullopt});
  }
}

// The end mark at `position`: on the slider at once, its offset and the cut now or once the
// frames are known (`then` follows a cut made now).
void end_mark_at(Controls& controls, ProgramState& state, RingtoneCutter& cutter, std::int32_t position,
                 const CutArrived& then) {
  state.end_position = position;
  controls.滑块条1.set_end_mark(position);
  wait_for_the_cut(controls, true);
  const WaitingMark mark{true, position, state.start_position};
  if (frames_known(state)) {
    place_end(controls, state, cutter, mark, then);
  } else {
    state.waiting_marks.push_back(mark);
  }
}

}  // namespace

void set_start(Controls& controls, ProgramState& state) {
  controls.标签7.set_caption(controls.标签4.caption());
  start_mark_at(controls, state, controls.媒体播放1.position_ms());
}

void set_end(Controls& controls, ProgramState& state, RingtoneCutter& cutter) {
  controls.标签10.set_caption(controls.标签4.caption());
  state.end_slider = controls.滑块条1.position();
  end_mark_at(controls, state, cutter, controls.媒体播放1.position_ms(), {});
}

void set_start_at(Controls& controls, ProgramState& state, RingtoneCutter& cutter, std::int32_t position,
                  const CutArrived& then) {
  controls.标签7.set_caption(clock_text(position, position));
  start_mark_at(controls, state, position);
  // The end keeps its label and its second; only the cut follows the new start.
  if (state.end_position) end_mark_at(controls, state, cutter, *state.end_position, then);
}

void set_end_at(Controls& controls, ProgramState& state, RingtoneCutter& cutter, std::int32_t position,
                const CutArrived& then) {
  controls.标签10.set_caption(clock_text(position, position));
  // The whole seconds that the clock tick puts on the slider with the player there.
  state.end_slider = truncate_to_int32(static_cast<double>(position) / 1000.0);
  end_mark_at(controls, state, cutter, position, then);
}

void place_waiting_marks(Controls& controls, ProgramState& state, RingtoneCutter& cutter) {
  for (const WaitingMark& mark : std::exchange(state.waiting_marks, {})) {
    if (mark.end) {
      place_end(controls, state, cutter, mark);
    } else {
      place_start(controls, state, mark.position);
    }
  }
}

void forget_the_marks(Controls& controls, ProgramState& state, RingtoneCutter& cutter) {
  state.start_offset = 0;
  state.end_offset = 0;
  state.end_slider = 0;
  state.start_position.reset();
  state.end_position.reset();
  state.waiting_marks.clear();
  state.ringtone_data = {};
  cutter.forget();
  wait_for_the_cut(controls, false);
  controls.标签7.set_caption("");
  controls.标签10.set_caption("");
  controls.滑块条1.clear_marks();
  controls.时钟2.set_period(0);
}

}  // namespace ringlark
