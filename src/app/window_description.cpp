#include "app/window_description.h"

#include <array>
#include <type_traits>

#include "platform/controls.h"

namespace ringlark {
namespace {

// The settings that the rows of RINGLARK_WINDOW_CONTROLS name.
constexpr KindSettings no_settings{};
constexpr TimerSettings stopped_timer{0};

// The save dialog's default extension is "mp3" so that a typed name without one still names an
// MP3 file; it accepts new names because the platform checks existence for open dialogs only.
constexpr FileDialogSettings save_dialog{
    FileDialogKind::save, "保存铃声", "", "mp3文件|*.mp3", "", "mp3", true, true, true};
constexpr FileDialogSettings open_dialog{FileDialogKind::open, "", "", "", "", "", true, true, true};

template <class Control>
constexpr ControlKind kind_of() {
  if constexpr (std::is_same_v<Control, PushButton>)
    return ControlKind::push_button;
  else if constexpr (std::is_same_v<Control, TransparentLabel>)
    return ControlKind::transparent_label;
  else if constexpr (std::is_same_v<Control, EditBox>)
    return ControlKind::edit_box;
  else if constexpr (std::is_same_v<Control, GroupBox>)
    return ControlKind::group_box;
  else if constexpr (std::is_same_v<Control, Slider>)
    return ControlKind::slider;
  else if constexpr (std::is_same_v<Control, Timer>)
    return ControlKind::timer;
  else if constexpr (std::is_same_v<Control, FileDialog>)
    return ControlKind::file_dialog;
  else {
    static_assert(std::is_same_v<Control, SongPlayer>, "a control of no kind");
    return ControlKind::media_player;
  }
}

// In description order; start-up creates them from the last row up.
#define RINGLARK_DESCRIBE_CONTROL(name, type, parent, x, y, width, height, shown, tab_stop, text, settings) \
  ControlDescription{#name, kind_of<type>(), parent, x, y, width, height, shown, tab_stop, text, settings},
constexpr std::array controls{RINGLARK_WINDOW_CONTROLS(RINGLARK_DESCRIBE_CONTROL)};
#undef RINGLARK_DESCRIBE_CONTROL

constexpr WindowDescription window{
    "Ringlark - Veltrano荣誉出品", 574, 246, 50, 50, true, true, false, ":/icons", controls};

}  // namespace

const WindowDescription& window_description() { return window; }

}  // namespace ringlark
