#pragma once

#include "core/program_state.h"
#include "platform/controls.h"

namespace ringlark {

// Writes the last cut to a file that the user names in 通用对话框2, which proposes the source's
// stem followed by " - 铃声", first in the song's folder, after a save in that save's folder.
// Without a cut it says how to make one and asks nothing. The song being cut is never chosen;
// the file is replaced whole or not at all, and a failure says so.
void save_ringtone(Controls& controls, const ProgramState& state);

}  // namespace ringlark
