#pragma once

#include <span>

#include <QKeyCombination>

#include "playback/mark_moves.h"

namespace ringlark {

class MainWindow;

// The keys that move a mark whichever control of the window has the focus: Alt with the arrows,
// Left and Right for the start mark, Down and Up for the end mark (earlier and later, as on the
// slider); with Shift they move half a second instead of one frame.
struct MarkKey {
  QKeyCombination key;
  MarkNudge nudge;
};

std::span<const MarkKey> mark_keys();

// Gives each key of the table as a window shortcut that raises the window's mark-nudged event,
// only while the window is active, and names the keys in the tooltips of Set start and Set end
// below the key that add_button_keys put there. Held down, a key repeats, as an arrow does.
void add_mark_keys(MainWindow& window);

}  // namespace ringlark
