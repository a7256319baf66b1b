#pragma once

// Set start and Set end: the marks the user sets while listening. A mark is set at once, on its
// label and on the slider; its byte offset comes from the song's frames, so while the song is still
// being scanned it waits for them, and so does the end mark's cut. The cut is made on the cutter's
// thread: the window never waits for it, and Save and Preview wait, visibly, until it is there.

#include <cstdint>
#include <functional>

#include "core/program_state.h"
#include "platform/controls.h"
#include "platform/ringtone_cutter.h"

namespace ringlark {

// 标签7 copies the clock of 标签4; the player's position becomes the start mark, with its offset.
void set_start(Controls& controls, ProgramState& state);

// 标签10 copies the clock of 标签4; the slider's position becomes end_slider and the player's the end
// mark, with its offset and the ringtone cut between the marks from the last played song. When
// the cut arrives, the end-mark watch starts when it holds bytes and stops when it holds none, and
// a song that is gone or is no regular file any more is said.
void set_end(Controls& controls, ProgramState& state, RingtoneCutter& cutter);

// What follows a cut made for a moved mark, with the cut.
using CutArrived = std::function<void(const ByteBuffer&)>;

// The start mark at `position` ms, as Set start sets it with the player there and the clock
// showing it: 标签7 its clock text, its offset and the slider's start mark. Once an end mark
// exists, the cut is made anew at it, as Set end makes it, and `then` follows it.
void set_start_at(Controls& controls, ProgramState& state, RingtoneCutter& cutter, std::int32_t position,
                  const CutArrived& then);

// The end mark at `position` ms, as Set end sets it with the player and the slider there and the
// clock showing it: 标签10 its clock text, end_slider its whole seconds, its offset, the cut (which
// `then` follows), the slider's end mark and the end-mark watch.
void set_end_at(Controls& controls, ProgramState& state, RingtoneCutter& cutter, std::int32_t position,
                const CutArrived& then);

// The played song's frames are known (or known to be unknown): the marks that waited for them are
// placed, in the order they were set.
void place_waiting_marks(Controls& controls, ProgramState& state, RingtoneCutter& cutter);

// For another song: no marks (on the slider neither), no cut on its way or made, the end-mark
// watch stopped.
void forget_the_marks(Controls& controls, ProgramState& state, RingtoneCutter& cutter);

}  // namespace ringlark
