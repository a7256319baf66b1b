#include "core/clock_text.h"

#include <algorithm>
#include <cmath>

#include "core/truncating_conversion.h"

namespace ringlark {
namespace {

double seconds_of(std::int32_t milliseconds) { return static_cast<double>(milliseconds) / 1000.0; }

// "0" in front, then the last two characters: 5 -> "05", 65 -> "65", -1 -> "-1".
// Built without prepending to a string: GCC 12 at -O3 reports a false -Wrestrict for that.
std::string two_character_figure(std::int32_t value) {
  const std::string digits = std::to_string(value);
  if (digits.size() == 1) return {'0', digits.front()};
  return digits.substr(digits.size() - 2);
}

}  // namespace

std::string minutes_figure(std::int32_t milliseconds) {
  const std::int32_t minutes = truncate_to_int32(std::floor(std::trunc(seconds_of(milliseconds) / 60.0)));
  // Songs of 100 minutes and more would otherwise lose their hundreds and read as short ones.
  if (minutes >= 100) return std::to_string(minutes);
  return two_character_figure(minutes);
}

std::string seconds_figure(std::int32_t milliseconds) {
  // fmod is exact and keeps the sign of the dividend: -60 < r <= 0 for negative counts.
  const double remainder = std::fmod(seconds_of(milliseconds), 60.0);
  return two_character_figure(truncate_to_int32(std::floor(remainder)));
}

std::string clock_text(std::int32_t minutes_reading, std::int32_t seconds_reading) {
  return minutes_figure(minutes_reading) + ":" + seconds_figure(seconds_reading);
}

std::string fine_clock_text(std::int32_t milliseconds) {
  const std::int32_t count = std::max(milliseconds, 0);
  const std::int32_t hundredths = count % 1000 / 10;
  return clock_text(count, count) + (hundredths < 10 ? ".0" : ".") + std::to_string(hundredths);
}

}  // namespace ringlark
