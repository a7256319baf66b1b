/*
 * Moves a mark by drag or key and sounds the new edge. move_mark keeps the position within the
 * song, sets the mark through set_start_at or set_end_at, and then plays one of two things. If the
 * start moved and an end mark exists, it plays the remade cut. Otherwise it asks sound_cutter for
 * a short piece beside the edge. nudge_mark turns a key into a new position and hands it to
 * move_mark. Every sound reaches the preview player through play, which stops the player when the
 * sound is empty.
 */
#include "playback/mark_moves.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "core/marks.h"
#include "playback/mark_commands.h"

namespace ringlark {
namespace {

// How much of the song around a moved edge sounds when there is no cut to play.
constexpr std::int32_t edge_sound_ms = 2000;
constexpr double half_second_ms = 500.0;
constexpr double common_frame_ms = 1152.0 * 1000.0 / 44100.0;

void play(PreviewPlayer& preview, const ByteBuffer& sound) {
  // The preview player plays one thing at a time: each sound replaces the one before.
  if (sound.empty()) {
    preview.stop();
  } else {
    preview.play_bytes(sound, 1);
  }
}

// The song from `from` ms to `to` ms, cut as the marks cut it, played once it is made.
void sound_between(Controls& controls, const ProgramState& state, const MoveTools& tools, std::int32_t from,
                   std::int32_t to) {
  // Without frames no offset can be placed, so nothing sounds; the mark itself is already set.
  if (!frames_known(state)) return;
  const std::int32_t length = controls.媒体播放1.length_ms();
  PreviewPlayer& preview = tools.preview;
  tools.sound_cutter.cut(
      cut_order(state, from, mark_offset(state, from, length), to, length, state.played_path),
      [&preview](ReadResult sound) { play(preview, std::move(sound).value_or(ByteBuffer())); });
}

}  // namespace

double one_frame_ms(const ProgramState& state) {
  const SongFrames* known = state.source_frames ? state.source_frames->get() : nullptr;
  // Unknown frames, or a zero or negative rate or frame size, fall back to the common frame rather
  // than divide by zero.
  if (known == nullptr || known->sample_rate <= 0 || known->samples_per_frame <= 0) return common_frame_ms;
  return static_cast<double>(known->samples_per_frame) * 1000.0 / static_cast<double>(known->sample_rate);
}

void move_mark(Controls& controls, ProgramState& state, const MoveTools& tools, SliderMark mark,
               std::int32_t position) {
  const std::int32_t length = controls.媒体播放1.length_ms();
  // A length of 0 means nothing is open.
  if (length <= 0) return;
  const std::int32_t at = std::clamp(position, 0, length);
  if (mark == SliderMark::start) {
    if (state.end_position) {
      PreviewPlayer& preview = tools.preview;
      set_start_at(controls, state, tools.cutter, at,
                   [&preview](const ByteBuffer& cut) { play(preview, cut); });
    } else {
      set_start_at(controls, state, tools.cutter, at, {});
      sound_between(
          controls, state, tools, at,
          static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{at} + edge_sound_ms, length)));
    }
  } else {
    set_end_at(controls, state, tools.cutter, at, {});
    // The piece never starts before the start mark: with the start at 3000 and the end moved to
    // 4000, it sounds 3000..4000.
    sound_between(controls, state, tools, std::max(state.start_position.value_or(0), at - edge_sound_ms), at);
  }
}

void nudge_mark(Controls& controls, ProgramState& state, const MoveTools& tools, MarkNudge nudge) {
  const std::optional<std::int32_t> at =
      nudge.mark == SliderMark::start ? state.start_position : state.end_position;
  if (!at) return;
  const double step = nudge.step == NudgeStep::one_frame ? one_frame_ms(state) : half_second_ms;
  const double to = static_cast<double>(*at) + (nudge.later ? step : -step);
  // Example: a start at 10000 nudged one common frame earlier gives 9973.88, rounded to 9974.
  // Clamping before the cast keeps the value within int32; move_mark then holds it within the
  // song.
  const long long rounded =
      std::clamp<long long>(std::llround(to), 0, std::numeric_limits<std::int32_t>::max());
  move_mark(controls, state, tools, nudge.mark, static_cast<std::int32_t>(rounded));
}

}  // namespace ringlark
