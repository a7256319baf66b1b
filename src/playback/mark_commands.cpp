#include "playback/mark_commands.h"

#include <cstdint>

#include "core/marks.h"

namespace ringlark {

void set_start(Controls& controls, ProgramState& state) {
  controls.标签7.set_caption(controls.标签4.caption());
  // The position is asked before the length: a playing song moves between the two questions.
  const std::int32_t position = controls.媒体播放1.position_ms();
  const std::int32_t length = controls.媒体播放1.length_ms();
  ::ringlark::set_start(state, position, length);
  controls.滑块条1.set_start_mark(position);
}

void set_end(Controls& controls, ProgramState& state) {
  controls.标签10.set_caption(controls.标签4.caption());
  const std::int32_t slider = controls.滑块条1.position();
  const std::int32_t position = controls.媒体播放1.position_ms();
  const std::int32_t length = controls.媒体播放1.length_ms();
  ::ringlark::set_end(state, slider, position, length, controls.编辑框1.text());
  controls.滑块条1.set_end_mark(position);
  // The watch runs exactly while a cut exists: an end mark that cut nothing (a mistyped path,
  // an end before the start) must not stop later playback.
  controls.时钟2.set_period(state.ringtone_data.empty() ? 0 : 500);
}

}  // namespace ringlark
