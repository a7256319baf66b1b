#include "core/marks.h"

#include "core/file_read.h"
#include "core/ringtone.h"
#include "core/truncating_conversion.h"

namespace ringlark {
namespace {

bool within_song(std::int32_t position, std::int32_t length) { return position >= 0 && position <= length; }

const SongFrames* known_frames_of(const ProgramState& state) {
  // A mark set while the song is still scanned waits for its frames: they, not a guess, place it.
  return state.source_frames.valid() ? state.source_frames.get().get() : nullptr;
}

// The ringtone from the song's frames up to `end_position`, when they place both marks: the empty
// buffer for an end at or before the start. Nothing when the cut is not made that way.
std::optional<ByteBuffer> clean_cut(const ProgramState& state, std::int32_t end_position, std::int32_t length,
                                    std::string_view song_path) {
  const SongFrames* frames = known_frames_of(state);
  if (frames == nullptr || !state.start_position || !within_song(end_position, length)) return std::nullopt;
  const std::optional<std::int64_t> start = sample_at(*frames, *state.start_position);
  const std::optional<std::int64_t> end = sample_at(*frames, end_position);
  if (!start || !end) return std::nullopt;
  if (*end <= *start) return ByteBuffer();
  const std::optional<ByteRange> source = ringtone_source(*frames, *start, *end);
  if (!source) return ByteBuffer();
  ByteBuffer bytes =
      read_file_bytes(song_path, source->first, source->end - source->first, kRingtoneHeadroom);
  if (bytes.empty()) return ByteBuffer();
  // Bytes that are not the song's Layer III frames (Layer II, free format, a file that changed)
  // are cut as they lie.
  return build_ringtone(*frames, *start, *end, std::move(bytes));
}

}  // namespace

std::int32_t byte_offset(std::int32_t position, double source_size, std::int32_t length) {
  const double product = static_cast<double>(position) * source_size;
  return truncate_to_int32(product / static_cast<double>(length));
}

std::int32_t mark_offset(const ProgramState& state, std::int32_t position, std::int32_t length) {
  if (within_song(position, length)) {
    if (const SongFrames* frames = known_frames_of(state)) {
      if (const auto byte = byte_of_sound(*frames, position)) return truncate_to_int32(*byte);
    }
  }
  return byte_offset(position, state.source_size, length);
}

void set_start(ProgramState& state, std::int32_t position, std::int32_t length) {
  state.start_offset = mark_offset(state, position, length);
  state.start_position = within_song(position, length) ? std::optional(position) : std::nullopt;
}

void set_end(ProgramState& state, std::int32_t slider_position, std::int32_t position, std::int32_t length,
             std::string_view song_path) {
  state.end_slider = slider_position;
  state.end_offset = mark_offset(state, position, length);
  if (std::optional<ByteBuffer> ringtone = clean_cut(state, position, length, song_path)) {
    state.ringtone_data = std::move(*ringtone);
    return;
  }
  const std::int32_t count =
      truncate_to_int32(static_cast<double>(state.end_offset) - static_cast<double>(state.start_offset));
  state.ringtone_data = read_file_part(song_path, state.start_offset, count);
}

void record_source_size(ProgramState& state, std::string_view source_path) {
  state.source_size = static_cast<double>(readable_byte_count(source_path));
}

}  // namespace ringlark
