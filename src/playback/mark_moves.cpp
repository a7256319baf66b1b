#include "playback/mark_moves.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include "playback/mark_commands.h"

namespace ringlark {
namespace {

// How much of the song around a moved edge sounds when there is no cut to play.
constexpr std::int32_t edge_sound_ms = 2000;
constexpr double half_second_ms = 500.0;
constexpr double common_frame_ms = 1152.0 * 1000.0 / 44100.0;

void play(Mp3Player& preview, const ByteBuffer& sound) {
  // The preview player plays one thing at a time: each sound replaces the one before.
  if (sound.empty()) {
    preview.stop();
  } else {
    preview.play_bytes(sound, 1);
  }
}

}  // namespace

double one_frame_ms(const ProgramState& state) {
  const SongFramesFuture& frames = state.source_frames;
  if (!frames.valid() || frames.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return common_frame_ms;
  const std::shared_ptr<const SongFrames>& known = frames.get();
  if (!known || known->sample_rate <= 0 || known->samples_per_frame <= 0) return common_frame_ms;
  return static_cast<double>(known->samples_per_frame) * 1000.0 / static_cast<double>(known->sample_rate);
}

void move_mark(Controls& controls, ProgramState& state, Mp3Player& preview, SliderMark mark,
               std::int32_t position) {
  const std::int32_t length = controls.媒体播放1.length_ms();
  if (length <= 0) return;
  const std::int32_t at = std::clamp(position, 0, length);
  Slider& slider = controls.滑块条1;
  if (mark == SliderMark::start) {
    set_start_at(controls, state, at);
    if (slider.end_mark_ms()) {
      play(preview, state.ringtone_data);
    } else {
      const auto to =
          static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{at} + edge_sound_ms, length));
      play(preview, cut_between_positions(controls, state, at, to));
    }
  } else {
    set_end_at(controls, state, at);
    const std::int32_t start = slider.start_mark_ms().value_or(0);
    play(preview, cut_between_positions(controls, state, std::max(start, at - edge_sound_ms), at));
  }
}

void nudge_mark(Controls& controls, ProgramState& state, Mp3Player& preview, MarkNudge nudge) {
  const std::optional<std::int32_t> at =
      nudge.mark == SliderMark::start ? controls.滑块条1.start_mark_ms() : controls.滑块条1.end_mark_ms();
  if (!at) return;
  const double step = nudge.step == NudgeStep::one_frame ? one_frame_ms(state) : half_second_ms;
  const double to = static_cast<double>(*at) + (nudge.later ? step : -step);
  const long long rounded =
      std::clamp<long long>(std::llround(to), 0, std::numeric_limits<std::int32_t>::max());
  move_mark(controls, state, preview, nudge.mark, static_cast<std::int32_t>(rounded));
}

}  // namespace ringlark
