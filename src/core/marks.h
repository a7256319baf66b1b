#pragma once

// The marks and the cut. Positions and lengths are milliseconds as the player reports them
// (position -1 and length 0 when it cannot). A mark lies where its sound is: within the song
// (0 <= position <= length) and with the frames of the last Play known, the byte comes from
// those frames (song_frames.h). Otherwise it is proportional, byte_offset() below, so that an
// unknown position or length gives the offset 0 and a position of -1 a small negative offset.
// Every offset goes through the truncating conversion.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_read.h"
#include "core/program_state.h"

namespace ringlark {

// position x source_size / length, truncated; every intermediate is a double and the product
// is formed before the division.
[[nodiscard]] std::int32_t byte_offset(std::int32_t position, double source_size, std::int32_t length);

// Whether the last played song's frames are known, or known to be unknown: not while its scan
// still runs. The marks' offsets and the cut wait for that.
[[nodiscard]] inline bool frames_known(const ProgramState& state) { return state.source_frames.has_value(); }

// The offset of a mark at `position` in a song of `length`, from the source recorded in `state`.
[[nodiscard]] std::int32_t mark_offset(const ProgramState& state, std::int32_t position, std::int32_t length);

// start_position := position; start_offset := its mark offset.
void record_start_mark(ProgramState& state, std::int32_t position, std::int32_t length);

// What a cut is made from: all it needs, so that it can be made on another thread. The offsets
// are mark offsets; the positions place the cut in the frames.
struct CutOrder {
  std::string song_path;
  std::shared_ptr<const SongFrames> frames;  // null: the cut is made from the offsets
  std::int32_t length = 0;
  std::int32_t start_position = 0;
  std::int32_t end_position = 0;
  std::int32_t start_offset = 0;
  std::int32_t end_offset = 0;
};

// The cut from a start mark at `from` (none: before any Set start, the song's start) with the
// offset `from_offset` to an end mark at `to`, as the marks cut it.
[[nodiscard]] CutOrder cut_order(const ProgramState& state, std::optional<std::int32_t> from,
                                 std::int32_t from_offset, std::int32_t to, std::int32_t length,
                                 std::string_view song_path);

// The ringtone of an order, read from the song. When the frames are known and both ends lie within
// the song, it is a clean MP3 file of the song's frames between them (ringtone.h), read from only
// the bytes it needs. Otherwise (the player could not tell, a song that is not Layer III) it is
// the song's bytes from the 1-based start offset, end_offset - start_offset of them, both clamped
// to the file. An end before the start or a start beyond the end gives the empty buffer; a song
// that cannot be read, or is not a regular file, gives the reason (file_read.h).
[[nodiscard]] ReadResult make_cut(const CutOrder& order);

// end_slider := slider_position; end_position := position; end_offset := its mark offset;
// ringtone_data := the cut from the start mark to it, from the song at `song_path`, also when it
// is empty (the empty buffer when the song cannot be read).
void record_end_mark_and_cut(ProgramState& state, std::int32_t slider_position, std::int32_t position,
                             std::int32_t length, std::string_view song_path);

// source_size := the byte count of `source_path`, 0.0 when it cannot be read.
void record_source_size(ProgramState& state, std::string_view source_path);

}  // namespace ringlark
