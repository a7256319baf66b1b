#pragma once

// What the user does to the song: the buttons of the playback line and the slider.

#include "core/program_state.h"
#include "platform/controls.h"
#include "platform/ringtone_cutter.h"

namespace ringlark {

// Lets the user pick an MP3 file into 编辑框1; a cancelled dialog leaves 编辑框1 as it was.
void browse(Controls& controls);

// Play: opens 编辑框1's file. The player opens it on its own thread and then raises its events,
// which run the rest of Play below, so the window never waits for a long song.
void play(Controls& controls);

// The song opened: it plays from the start, the clock starts and the slider drops the loudness
// it showed. Another song than the one played last starts with no marks (on the slider neither),
// no cut and the end-mark watch stopped; marks set from now on wait for its frames. A file that
// cannot be played is named with the reason in a message, and nothing else changes, but for a
// song that the player closed on finding it unplayable: its marks go.
void song_opened(Controls& controls, ProgramState& state, RingtoneCutter& cutter, const OpenOutcome& opening);

// The song's length is known (or a scan corrected it): shows it, records the song's size and
// sets the slider's range; frames that came with it are where the marks find their bytes, and
// the marks that waited for them are placed.
void song_length_known(Controls& controls, ProgramState& state, RingtoneCutter& cutter,
                       const SongLength& length);

// More of the open song's loudness was measured: the slider shows all of it so far.
void song_loudness_grew(Controls& controls, const LoudnessEnvelope& loudness);

// 按钮3's caption, not the player, decides whether this pauses or plays on.
void pause_or_resume(Controls& controls);

void stop(Controls& controls);

// Plays from the second that the user moved the slider to.
void seek(Controls& controls);

}  // namespace ringlark
