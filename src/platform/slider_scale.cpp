/*
 * Converts between song milliseconds and pixel x on a seconds-based track bar, and folds per-span
 * peaks into per-column peaks. Both conversions use 64-bit integer arithmetic and round half up,
 * so they stay exact for any int32 seconds range. column_peaks passes each span's start and end
 * through x_of_ms.
 */
#include "platform/slider_scale.h"

#include <algorithm>

namespace ringlark {

int SliderScale::x_of_ms(std::int64_t ms) const {
  const std::int64_t range = (std::int64_t{maximum_seconds} - minimum_seconds) * 1000;
  // With an empty range or span there is nothing to divide by, so every time stands at the first
  // tick.
  if (range <= 0 || span <= 0) return first_x;
  const std::int64_t from_minimum =
      std::clamp<std::int64_t>(ms - std::int64_t{minimum_seconds} * 1000, 0, range);
  // Rounded half up, as QStyle::sliderPositionFromValue places the ticks.
  return first_x + static_cast<int>((2 * from_minimum * span + range) / (2 * range));
}

std::int32_t SliderScale::ms_of_x(int x) const {
  const std::int64_t first_ms = std::int64_t{minimum_seconds} * 1000;
  const std::int64_t range = (std::int64_t{maximum_seconds} - minimum_seconds) * 1000;
  if (range <= 0 || span <= 0) return static_cast<std::int32_t>(first_ms);
  const std::int64_t from_first_x = std::clamp<std::int64_t>(std::int64_t{x} - first_x, 0, span);
  // Same rounding the other way: x 51 in that example gives (1020000 + 200) / 400 = 2550, and
  // x_of_ms(2550) gives 51 back.
  return static_cast<std::int32_t>(first_ms + (2 * from_first_x * range + span) / (2 * span));
}

std::vector<float> column_peaks(const SliderScale& scale, std::span<const float> peaks, std::int32_t span_ms,
                                int width) {
  std::vector<float> columns(static_cast<std::size_t>(std::max(width, 0)), 0.0f);
  if (span_ms < 1 || columns.empty()) return columns;
  const auto last = static_cast<std::int64_t>(columns.size()) - 1;
  std::int64_t begin_ms = 0;
  for (const float peak : peaks) {
    const std::int64_t end_ms = begin_ms + span_ms;
    const std::int64_t from = std::clamp<std::int64_t>(scale.x_of_ms(begin_ms), 0, last);
    // At least one column per span, so a span narrower than a pixel still shows its peak, and
    // never past the last column.
    const std::int64_t to = std::clamp<std::int64_t>(scale.x_of_ms(end_ms), from + 1, last + 1);
    for (std::int64_t x = from; x < to; ++x) {
      float& column = columns[static_cast<std::size_t>(x)];
      column = std::max(column, peak);
    }
    begin_ms = end_ms;
  }
  return columns;
}

}  // namespace ringlark
