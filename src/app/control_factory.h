#pragma once

// The window built from its description, and its live controls found again by name.

#include <memory>
#include <optional>

#include "app/main_window.h"
#include "app/window_description.h"
#include "platform/controls.h"
#include "platform/song_player.h"

namespace ringlark {

// Builds the window hidden from its description: the controls from the last row up, all hidden,
// then the shown ones shown, tab stops in reading order, and the keys of the buttons and the
// marks. Each control's object name is its name in the description. Null when a row's parent
// does not exist (yet).
std::unique_ptr<MainWindow> create_main_window(const WindowDescription& description);

// The live controls, looked up by name; nothing when one is missing or of another kind.
std::optional<Controls> find_controls(MainWindow& window, SongPlayer& song_player);

}  // namespace ringlark
