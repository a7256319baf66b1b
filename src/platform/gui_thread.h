#pragma once

#include <functional>

namespace ringlark {

// Runs `task` on the GUI thread once the thread's event loop gets to it: how work finished on
// other threads hands its results to the handlers. Needs the application object.
void post_to_gui_thread(std::function<void()> task);

}  // namespace ringlark
