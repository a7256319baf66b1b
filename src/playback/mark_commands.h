#pragma once

// Set start and Set end: the marks the user sets while listening.

#include "core/program_state.h"
#include "platform/controls.h"

namespace ringlark {

// 标签7 copies the clock of 标签4; the player's position becomes start_offset and the slider's
// start mark.
void set_start(Controls& controls, ProgramState& state);

// 标签10 copies the clock of 标签4; the slider and the player's position become the end mark (the
// position also the slider's) and the ringtone cut between the marks from the last played song
// becomes ringtone_data. Starts the end-mark watch when the cut holds bytes and stops it when it
// holds none. A song that is gone or is no regular file any more is said.
void set_end(Controls& controls, ProgramState& state);

}  // namespace ringlark
