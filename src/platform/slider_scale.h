#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ringlark {

// Where song time lies across a track bar whose range is whole seconds: the style puts the tick
// of value v at first_x + round(span x (v - minimum) / (maximum - minimum)), and a time in
// milliseconds lies on the same line, so that 61.5 s falls halfway between the ticks of 61 and
// 62. Times before the minimum or after the maximum stand at the first or the last tick; an
// empty range (maximum <= minimum) or span puts every time at first_x.
struct SliderScale {
  int first_x = 0;  // the x of the minimum's tick
  int span = 0;     // pixels from the minimum's tick to the maximum's
  std::int32_t minimum_seconds = 0;
  std::int32_t maximum_seconds = 0;

  int x_of_ms(std::int64_t ms) const;
  // The time whose line lies at x, to the nearest millisecond, so that x_of_ms gives x back
  // while a pixel spans at least a millisecond. An x before the first tick or after the last one
  // gives the range's first or last millisecond; an empty range or span gives the minimum's.
  std::int32_t ms_of_x(int x) const;
};

// One peak per pixel column 0..width-1 from `peaks`, the peaks of consecutive spans of `span_ms`
// from the song's start: each column takes the largest peak whose span it shows, and a span
// wider than a column covers every column up to where the next one begins. Columns that show
// no span hold 0. A span_ms below 1 gives all zeros.
std::vector<float> column_peaks(const SliderScale& scale, std::span<const float> peaks, std::int32_t span_ms,
                                int width);

}  // namespace ringlark
