#include "core/marks.h"

#include "core/file_read.h"
#include "core/truncating_conversion.h"

namespace ringlark {

std::int32_t byte_offset(std::int32_t position, double source_size, std::int32_t length) {
  const double product = static_cast<double>(position) * source_size;
  return truncate_to_int32(product / static_cast<double>(length));
}

std::int32_t mark_offset(const ProgramState& state, std::int32_t position, std::int32_t length) {
  if (state.source_frames.valid() && position >= 0 && position <= length) {
    // A mark set while the song is still scanned waits for its frames: they, not a guess, place it.
    const std::shared_ptr<const SongFrames>& frames = state.source_frames.get();
    if (frames) {
      if (const auto byte = byte_of_sound(*frames, position)) return truncate_to_int32(*byte);
    }
  }
  return byte_offset(position, state.source_size, length);
}

ByteBuffer cut_between_offsets(std::string_view source_path, std::int32_t start_offset,
                               std::int32_t end_offset) {
  const std::int32_t count =
      truncate_to_int32(static_cast<double>(end_offset) - static_cast<double>(start_offset));
  return read_file_part(source_path, start_offset, count);
}

void set_start(ProgramState& state, std::int32_t position, std::int32_t length) {
  state.start_offset = mark_offset(state, position, length);
}

void set_end(ProgramState& state, std::int32_t slider_position, std::int32_t position, std::int32_t length,
             std::string_view source_path) {
  state.end_slider = slider_position;
  state.end_offset = mark_offset(state, position, length);
  state.ringtone_data = cut_between_offsets(source_path, state.start_offset, state.end_offset);
}

void record_source_size(ProgramState& state, std::string_view source_path) {
  state.source_size = static_cast<double>(readable_byte_count(source_path));
}

}  // namespace ringlark
