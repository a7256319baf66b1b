#pragma once

// The ringtone as a clean, complete MP3 file, cut from the song's own frames without decoding
// or re-encoding anything.
//
// The marks are samples of the song as the player counts them (after the delay it hides, see
// SongFrames), the end one past the last sample wanted. The file holds, in order:
// - an Info frame (info_frame.h) whose encoder delay and padding make gapless decoders give
//   exactly the song's samples from the start mark up to the end mark;
// - a frame that decodes to silence, whose main data area ends with the bytes of the bit
//   reservoir that the frames after it take from before them;
// - pre-roll: the two granules of the song before the start mark's frame (one MPEG-1 frame, two
//   MPEG-2 or 2.5 frames), so that the decoder's overlap and synthesis state is the song's when
//   the start mark's frame comes;
// - the song's frames from the one that holds the start mark to the one that holds the end mark,
//   byte for byte (their CRCs included).
// A decoder that ignores the delay plays the silent frame and the pre-roll first, then the song.
//
// ringtone_source() says which bytes of the song file the cut is made of; build_ringtone() makes
// the file from exactly those bytes, in the buffer they were read into. Both give nothing when the frames
// cannot place the marks (no frames, no rate, a start at or past the end); build_ringtone() also when the
// bytes are not the song's Layer III frames where the table puts them (Layer I or II, free format, a file
// that changed since it was scanned) or change format. A last frame cut short in the file is left out.

#include <cstdint>
#include <optional>
#include <span>

#include "core/byte_buffer.h"
#include "core/mpeg_frame.h"
#include "core/song_frames.h"

namespace ringlark {

struct ByteRange {
  std::int64_t first = 0;
  std::int64_t end = 0;  // past the last byte
};

// The song's sample at `position_ms` as the player counts them, rounded down; nothing for a
// negative position or a table without a rate.
std::optional<std::int64_t> sample_at(const SongFrames& frames, std::int64_t position_ms);

std::optional<ByteRange> ringtone_source(const SongFrames& frames, std::int64_t start_sample,
                                         std::int64_t end_sample);

// Room for the Info frame and the silent frame in front of the song's bytes: the largest frame twice.
inline constexpr std::size_t kRingtoneHeadroom = 2 * kLargestLayer3Frame;

// `buffer` holds the bytes of ringtone_source()'s range from kRingtoneHeadroom on (fewer when the
// file ended early); the ringtone is made in it, so that its bytes are not copied.
std::optional<ByteBuffer> build_ringtone(const SongFrames& frames, std::int64_t start_sample,
                                         std::int64_t end_sample, ByteBuffer buffer);

}  // namespace ringlark
