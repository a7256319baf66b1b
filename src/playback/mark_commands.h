#pragma once

// Set start and Set end: the marks the user sets while listening, and the same marks set at a
// position that the user moved them to.

#include <cstdint>

#include "core/byte_buffer.h"
#include "core/program_state.h"
#include "platform/controls.h"

namespace ringlark {

// 标签7 copies the clock of 标签4; the player's position becomes start_offset and the slider's
// start mark.
void set_start(Controls& controls, ProgramState& state);

// 标签10 copies the clock of 标签4; the slider and the player's position become the end mark (the
// position also the slider's) and the bytes between the marks become ringtone_data. Starts the end-mark watch
// when the cut holds bytes and stops it when it holds none.
void set_end(Controls& controls, ProgramState& state);

// The start mark at `position` ms, as Set start sets it with the player there and the clock
// showing it: 标签7 its clock text, start_offset and the slider's start mark. Once an end mark
// exists, the cut is made anew at it, as Set end makes it.
void set_start_at(Controls& controls, ProgramState& state, std::int32_t position);

// The end mark at `position` ms, as Set end sets it with the player and the slider there and the
// clock showing it: 标签10 its clock text, end_slider its whole seconds, end_offset, the cut, the
// slider's end mark and the end-mark watch.
void set_end_at(Controls& controls, ProgramState& state, std::int32_t position);

// The song's bytes from `from` ms to `to` ms, cut as Set end cuts them between the marks.
ByteBuffer cut_between_positions(Controls& controls, const ProgramState& state, std::int32_t from,
                                 std::int32_t to);

}  // namespace ringlark
