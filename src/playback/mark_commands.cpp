#include "playback/mark_commands.h"

#include <cstdint>

#include "core/file_read.h"
#include "core/marks.h"
#include "platform/message_box.h"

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
  // From the song that the marks were taken on, whatever the box names now.
  ::ringlark::set_end(state, slider, position, length, state.played_path);
  if (state.ringtone_data.empty() && !state.played_path.empty() && !is_regular_file(state.played_path)) {
    show_error_message(
        "设置终点", "无法从这首歌剪出铃声：\n" + state.played_path + "\n它已不存在，或已不是一个普通文件。");
  }
  controls.滑块条1.set_end_mark(position);
  // The watch runs exactly while a cut exists: an end mark that cut nothing (a mistyped path,
  // an end before the start) must not stop later playback.
  controls.时钟2.set_period(state.ringtone_data.empty() ? 0 : 500);
}

}  // namespace ringlark
