#include "playback/mark_commands.h"

#include <string>

#include "core/clock_text.h"
#include "core/marks.h"
#include "core/truncating_conversion.h"

namespace ringlark {
namespace {

void place_start(Controls& controls, ProgramState& state, std::int32_t position, std::int32_t length) {
  ::ringlark::set_start(state, position, length);
  controls.滑块条1.set_start_mark(position);
}

// Set end's work after its label.
void place_end(Controls& controls, ProgramState& state, std::int32_t slider, std::int32_t position,
               std::int32_t length) {
  ::ringlark::set_end(state, slider, position, length, controls.编辑框1.text());
  controls.滑块条1.set_end_mark(position);
  // The watch runs exactly while a cut exists: an end mark that cut nothing (a mistyped path,
  // an end before the start) must not stop later playback.
  controls.时钟2.set_period(state.ringtone_data.empty() ? 0 : 500);
}

// The whole seconds that the clock tick puts on the slider when the player stands at `position`.
std::int32_t slider_seconds_at(std::int32_t position) {
  return truncate_to_int32(static_cast<double>(position) / 1000.0);
}

}  // namespace

void set_start(Controls& controls, ProgramState& state) {
  controls.标签7.set_caption(controls.标签4.caption());
  // The position is asked before the length: a playing song moves between the two questions.
  const std::int32_t position = controls.媒体播放1.position_ms();
  const std::int32_t length = controls.媒体播放1.length_ms();
  place_start(controls, state, position, length);
}

void set_end(Controls& controls, ProgramState& state) {
  controls.标签10.set_caption(controls.标签4.caption());
  const std::int32_t slider = controls.滑块条1.position();
  const std::int32_t position = controls.媒体播放1.position_ms();
  const std::int32_t length = controls.媒体播放1.length_ms();
  place_end(controls, state, slider, position, length);
}

void set_start_at(Controls& controls, ProgramState& state, std::int32_t position) {
  controls.标签7.set_caption(clock_text(position, position));
  const std::int32_t length = controls.媒体播放1.length_ms();
  place_start(controls, state, position, length);
  // The end keeps its label and its second; only the cut follows the new start.
  if (const std::optional<std::int32_t> end = controls.滑块条1.end_mark_ms())
    place_end(controls, state, state.end_slider, *end, length);
}

void set_end_at(Controls& controls, ProgramState& state, std::int32_t position) {
  controls.标签10.set_caption(clock_text(position, position));
  place_end(controls, state, slider_seconds_at(position), position, controls.媒体播放1.length_ms());
}

ByteBuffer cut_between_positions(Controls& controls, const ProgramState& state, std::int32_t from,
                                 std::int32_t to) {
  const std::int32_t length = controls.媒体播放1.length_ms();
  return cut_between_offsets(controls.编辑框1.text(), mark_offset(state, from, length),
                             mark_offset(state, to, length));
}

}  // namespace ringlark
