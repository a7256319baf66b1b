/*
 * Maps a position in milliseconds to a byte offset by linear interpolation inside the frame that
 * holds that sample.
 */
#include "core/song_frames.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ringlark {

std::optional<double> byte_of_sound(const SongFrames& frames, double position_ms) {
  if (frames.offsets.size() < 2 || frames.sample_rate <= 0 || frames.samples_per_frame <= 0)
    return std::nullopt;
  if (!std::isfinite(position_ms) || position_ms < 0.0) return std::nullopt;
  // Example: 44100 Hz, delay 529 and 1000 ms give sample 44629; with 1152 samples per frame that
  // is 38.74, so frame 38, 74% into its bytes.
  const double sample = position_ms * static_cast<double>(frames.sample_rate) / 1000.0 +
                        static_cast<double>(frames.delay_samples);
  const double frame_position = sample / static_cast<double>(frames.samples_per_frame);
  const double last_frame = static_cast<double>(frames.offsets.size() - 2);
  // Offsets hold one entry more than there are frames, so a position past the sound clamps to the
  // last frame.
  const double frame = std::min(std::floor(frame_position), last_frame);
  // Capped at 1 so that a clamped position lands on the last frame's end, not beyond it.
  const double into_frame = std::min(frame_position - frame, 1.0);
  const auto index = static_cast<std::size_t>(frame);
  const auto begin = static_cast<double>(frames.offsets[index]);
  const auto end = static_cast<double>(frames.offsets[index + 1]);
  return begin + into_frame * (end - begin);
}

}  // namespace ringlark
