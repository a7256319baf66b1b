#pragma once

#include "platform/edit_box.h"
#include "platform/file_dialog.h"
#include "platform/group_box.h"
#include "platform/push_button.h"
#include "platform/slider.h"
#include "platform/song_player.h"
#include "platform/timer.h"
#include "platform/transparent_label.h"

// The window's 26 controls in description order, one row each, and the only place that names
// them: the window description (app/window_description.cpp), the typed Controls below, their
// lookup in the window and the tests' stand-alone controls all expand this list. A row is
//   X(name, platform class, parent's name (empty: the window), x, y, width, height, shown,
//     tab stop, text, settings)
// where the settings name a constant of the window description.
// clang-format off
#define RINGLARK_WINDOW_CONTROLS(X) \
  X(滑块条1, Slider, "分组框1", 16, 80, 472, 32, true, true, "", no_settings) \
  X(通用对话框2, FileDialog, "分组框1", 304, 216, 56, 24, false, false, "", save_dialog) \
  X(时钟3, Timer, "分组框1", 280, 200, 40, 24, false, false, "", stopped_timer) \
  X(按钮3, PushButton, "分组框1", 96, 48, 72, 24, true, true, "暂停播放", no_settings) \
  X(时钟1, Timer, "分组框1", 320, 168, 48, 40, false, false, "", stopped_timer) \
  X(媒体播放1, SongPlayer, "分组框1", 360, 184, 32, 32, false, false, "", no_settings) \
  X(时钟2, Timer, "分组框1", 328, 200, 32, 40, false, false, "", stopped_timer) \
  X(通用对话框1, FileDialog, "分组框1", 304, 184, 48, 24, false, false, "", open_dialog) \
  X(标签10, TransparentLabel, "分组框1", 216, 152, 40, 24, true, false, "", no_settings) \
  X(透明标签8, TransparentLabel, "分组框1", 152, 152, 64, 24, true, false, "终点时间：", no_settings) \
  X(标签7, TransparentLabel, "分组框1", 88, 152, 48, 24, true, false, "", no_settings) \
  X(透明标签6, TransparentLabel, "分组框1", 24, 152, 64, 24, true, false, "起点时间：", no_settings) \
  X(按钮9, PushButton, "分组框1", 416, 120, 72, 24, true, true, "保存铃声", no_settings) \
  X(按钮10, PushButton, "分组框1", 336, 120, 72, 24, true, true, "试听铃声", no_settings) \
  X(按钮8, PushButton, "分组框1", 96, 120, 72, 24, true, true, "设置终点", no_settings) \
  X(按钮7, PushButton, "分组框1", 16, 120, 72, 24, true, true, "设置起点", no_settings) \
  X(标签4, TransparentLabel, "分组框1", 432, 48, 56, 24, true, false, "", no_settings) \
  X(透明标签4, TransparentLabel, "分组框1", 368, 48, 56, 24, true, false, "播放时间：", no_settings) \
  X(标签2, TransparentLabel, "分组框1", 320, 48, 48, 24, true, false, "", no_settings) \
  X(透明标签2, TransparentLabel, "分组框1", 256, 48, 64, 24, true, false, "歌曲时间：", no_settings) \
  X(按钮4, PushButton, "分组框1", 176, 48, 72, 24, true, true, "停止播放■", no_settings) \
  X(按钮2, PushButton, "分组框1", 16, 48, 72, 24, true, true, "播放音乐", no_settings) \
  X(按钮1, PushButton, "分组框1", 416, 16, 72, 24, true, true, "浏览文件", no_settings) \
  X(编辑框1, EditBox, "分组框1", 80, 16, 328, 24, true, true, "", no_settings) \
  X(透明标签1, TransparentLabel, "分组框1", 16, 16, 72, 24, true, false, "音乐文件：", no_settings) \
  X(分组框1, GroupBox, "", 16, 8, 536, 192, true, false, "", no_settings)
// clang-format on

namespace ringlark {

// The 26 live controls of the window, each under its own name. Handlers take this, so they run
// against the real widgets and in tests alike.
struct Controls {
#define RINGLARK_CONTROL_MEMBER(name, type, ...) type& name;
  RINGLARK_WINDOW_CONTROLS(RINGLARK_CONTROL_MEMBER)
#undef RINGLARK_CONTROL_MEMBER
};

}  // namespace ringlark
