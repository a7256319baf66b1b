#pragma once

// Moving a mark where it is shown: dragged on the slider or nudged by keys. A moved mark is set as
// Set start or Set end would set it at its new place, and the new edge sounds at once.

#include <cstdint>

#include "core/program_state.h"
#include "platform/controls.h"
#include "platform/mp3_player.h"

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

// The mark goes to `position` ms, held within the song (mark_commands.h says how it is set).
// Then the preview player sounds the new edge, replacing what it played: after the start moved,
// the cut from its start (without an end mark, the two seconds from the start); after the end
// moved, the two seconds before it, up to it. Nothing moves with no song open.
void move_mark(Controls& controls, ProgramState& state, Mp3Player& preview, SliderMark mark,
               std::int32_t position);

// The mark moves one step earlier or later, to the nearest millisecond; a mark not yet set does
// not move.
void nudge_mark(Controls& controls, ProgramState& state, Mp3Player& preview, MarkNudge nudge);

}  // namespace ringlark
