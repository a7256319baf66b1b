#pragma once

// The marks and the cut. Positions and lengths are milliseconds as the player reports them
// (position -1 and length 0 when it cannot). A mark lies where its sound is: within the song
// (0 <= position <= length) and with the frames of the last Play known, the byte comes from
// those frames (song_frames.h). Otherwise it is proportional, byte_offset() below, so that an
// unknown position or length gives the offset 0 and a position of -1 a small negative offset.
// Every offset goes through the truncating conversion.

#include <cstdint>
#include <string_view>

#include "core/program_state.h"

namespace ringlark {

// position x source_size / length, truncated; every intermediate is a double and the product
// is formed before the division.
std::int32_t byte_offset(std::int32_t position, double source_size, std::int32_t length);

// The offset of a mark at `position` in a song of `length`, from the source recorded in `state`.
std::int32_t mark_offset(const ProgramState& state, std::int32_t position, std::int32_t length);

// start_offset := the mark offset of the position.
void set_start(ProgramState& state, std::int32_t position, std::int32_t length);

// The cut between two mark offsets: the bytes of `source_path` from the 1-based start_offset,
// end_offset - start_offset of them, both clamped to the file. An unreadable file, an end before
// the start or a start beyond the end gives the empty buffer.
ByteBuffer cut_between_offsets(std::string_view source_path, std::int32_t start_offset,
                               std::int32_t end_offset);

// end_slider := slider_position; end_offset := the mark offset of the position; ringtone_data
// := the cut between start_offset and end_offset, also when it is empty.
void set_end(ProgramState& state, std::int32_t slider_position, std::int32_t position, std::int32_t length,
             std::string_view source_path);

// source_size := the byte count of `source_path`, 0.0 when it cannot be read.
void record_source_size(ProgramState& state, std::string_view source_path);

}  // namespace ringlark
