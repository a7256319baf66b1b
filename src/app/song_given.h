#pragma once

#include <string>

#include "platform/controls.h"

namespace ringlark {

// A song handed to the program from outside (dropped on the window, or named on the command
// line) goes into 编辑框1 as if typed: Play then plays it. Nothing else changes.
void take_song_path(Controls& controls, const std::string& path);

}  // namespace ringlark
