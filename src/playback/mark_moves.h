#pragma once

// Moving a mark where it is shown: dragged on the slider or nudged by keys. A moved mark is set as
// Set start or Set end would set it at its new place, and the new edge sounds at once.

#include <cstdint>

#include "core/program_state.h"
#include "platform/controls.h"
#include "platform/preview_player.h"
#include "platform/ringtone_cutter.h"

namespace ringlark {

enum class NudgeStep { one_frame, half_second };

// What a mark key asks for: which mark, which way, how far.
struct MarkNudge {
  SliderMark mark = SliderMark::start;
  bool later = false;
  NudgeStep step = NudgeStep::one_frame;
};

// One frame of the last played song in ms: its samples per frame over its rate. Until the scan
// has found its frames, and when it could not, the most common frame (1,152 samples at 44.1 kHz,
// 26.12 ms) stands in: a key never waits for the scan.
double one_frame_ms(const ProgramState& state);

// The players and cutters that a move uses: the new cut is made on `cutter`, the sound of an edge
// on `sound_cutter`, each keeping only its newest order, and `preview` plays them.
struct MoveTools {
  PreviewPlayer& preview;
  RingtoneCutter& cutter;
  RingtoneCutter& sound_cutter;
};

// The mark goes to `position` ms, held within the song (mark_commands.h says how it is set).
// Then the preview player sounds the new edge, replacing what it played: after the start moved,
// the new cut from its start (without an end mark, the two seconds from the start); after the end
// moved, the two seconds before it, up to it. The sound waits for its cut, made beside the
// window; a mark moved before the song's frames are known is set, and sounds nothing. Nothing
// moves with no song open.
void move_mark(Controls& controls, ProgramState& state, const MoveTools& tools, SliderMark mark,
               std::int32_t position);

// The mark moves one step earlier or later, to the nearest millisecond; a mark not yet set does
// not move.
void nudge_mark(Controls& controls, ProgramState& state, const MoveTools& tools, MarkNudge nudge);

}  // namespace ringlark
