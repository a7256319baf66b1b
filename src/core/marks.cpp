/*
 * Turns player positions into byte offsets and cuts the ringtone. mark_offset prefers the byte of
 * sound from the frames of the last Play and otherwise uses the proportional byte_offset.
 * record_start_mark and record_end_mark_and_cut store positions and offsets in ProgramState, and
 * the latter builds a CutOrder and runs make_cut at once. make_cut first tries clean_cut, which
 * builds an MP3 from whole frames, and otherwise reads the raw bytes between the two offsets.
 */
#include "core/marks.h"

#include "core/file_read.h"
#include "core/ringtone.h"
#include "core/truncating_conversion.h"

namespace ringlark {
namespace {

bool within_song(std::int32_t position, std::int32_t length) { return position >= 0 && position <= length; }

const SongFrames* frames_of(const ProgramState& state) {
  // Null both while the scan runs (no value) and when the player could not tell (a null table).
  return state.source_frames ? state.source_frames->get() : nullptr;
}

// The ringtone from the song's frames, when they place both ends: the empty buffer for an end at
// or before the start. Nothing when the cut is not made that way.
std::optional<ReadResult> clean_cut(const CutOrder& order) {
  if (!order.frames || !within_song(order.start_position, order.length) ||
      !within_song(order.end_position, order.length)) {
    return std::nullopt;
  }
  const SongFrames& frames = *order.frames;
  const std::optional<std::int64_t> start = sample_at(frames, order.start_position);
  const std::optional<std::int64_t> end = sample_at(frames, order.end_position);
  if (!start || !end) return std::nullopt;
  // An end at or before the start gives the empty ringtone here, rather than the offsets' cut.
  if (*end <= *start) return ByteBuffer();
  const std::optional<ByteRange> source = ringtone_source(frames, *start, *end);
  // No frames for the range, e.g. a start past the song's last frame: the empty buffer too.
  if (!source) return ByteBuffer();
  ReadResult bytes =
      read_file_bytes(order.song_path, source->first, source->end - source->first, kRingtoneHeadroom);
  // A failed read is passed on, not replaced by the offsets' cut.
  if (!bytes) return failure(bytes.error());
  if (bytes.value().empty()) return ByteBuffer();
  // Bytes that are not the song's Layer III frames (Layer II, free format, a file that changed)
  // are cut as they lie.
  return build_ringtone(frames, *start, *end, std::move(bytes).value());
}

}  // namespace

std::int32_t byte_offset(std::int32_t position, double source_size, std::int32_t length) {
  // The product is formed in double, so it cannot overflow int32. Example: 30000 ms in a
  // 4,000,000-byte song of 120000 ms gives 1.2e11 / 120000 = 1,000,000.
  const double product = static_cast<double>(position) * source_size;
  return truncate_to_int32(product / static_cast<double>(length));
}

std::int32_t mark_offset(const ProgramState& state, std::int32_t position, std::int32_t length) {
  if (within_song(position, length)) {
    if (const SongFrames* frames = frames_of(state)) {
      // Only when the frames give a byte for this position; otherwise the proportional offset
      // below.
      if (const auto byte = byte_of_sound(*frames, position)) return truncate_to_int32(*byte);
    }
  }
  return byte_offset(position, state.source_size, length);
}

void record_start_mark(ProgramState& state, std::int32_t position, std::int32_t length) {
  state.start_position = position;
  state.start_offset = mark_offset(state, position, length);
}

CutOrder cut_order(const ProgramState& state, std::optional<std::int32_t> from, std::int32_t from_offset,
                   std::int32_t to, std::int32_t length, std::string_view song_path) {
  return CutOrder{std::string(song_path),
                  state.source_frames.value_or(nullptr),
                  length,
                  from.value_or(0),
                  to,
                  from_offset,
                  mark_offset(state, to, length)};
}

ReadResult make_cut(const CutOrder& order) {
  if (std::optional<ReadResult> ringtone = clean_cut(order)) return std::move(*ringtone);
  // The difference is taken in double so it cannot overflow before truncation.
  const std::int32_t count =
      truncate_to_int32(static_cast<double>(order.end_offset) - static_cast<double>(order.start_offset));
  return read_file_part(order.song_path, order.start_offset, count);
}

void record_end_mark_and_cut(ProgramState& state, std::int32_t slider_position, std::int32_t position,
                             std::int32_t length, std::string_view song_path) {
  state.end_slider = slider_position;
  state.end_position = position;
  state.end_offset = mark_offset(state, position, length);
  // The cut runs here, on the calling thread, and a failed read stores the empty buffer, dropping
  // the reason.
  state.ringtone_data =
      make_cut(cut_order(state, state.start_position, state.start_offset, position, length, song_path))
          .value_or(ByteBuffer());
}

void record_source_size(ProgramState& state, std::string_view source_path) {
  state.source_size = static_cast<double>(readable_byte_count(source_path).value_or(0));
}

}  // namespace ringlark
