/*
 * Checks the minute-and-second text of a play position in milliseconds. clock_text takes its
 * minutes and its seconds from two separate readings, and the figure helpers give each part alone.
 * fine_clock_text adds hundredths for marks.
 */
#include "core/clock_text.h"

#include <gtest/gtest.h>

namespace ringlark {
namespace {

TEST(ClockText, OfOneReading) {
  // Each reading is cut down to whole seconds, so 999 ms still shows 00:00 and 65'000 ms is 1 min
  // 5 s. Below 100 minutes the minutes take two digits.
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "00:00"},
      {999, "00:00"},
      {1'000, "00:01"},
      {59'999, "00:59"},
      {60'000, "01:00"},
      {65'000, "01:05"},
      {599'999, "09:59"},
      {600'000, "10:00"},
      {3'600'000, "60:00"},
      {5'999'999, "99:59"},
      {-1, "00:-1"},
      {-1'000, "00:-1"},
      {-60'000, "-1:00"},
      {-59'999, "00:60"},
      {-61'000, "-1:-1"},
      // From 100 minutes on, every minute digit stays.
      {6'000'000, "100:00"},
      {6'065'000, "101:05"},
      {2'147'483'647, "35791:23"},
  };
  for (const auto& [milliseconds, text] : cases) {
    EXPECT_EQ(clock_text(milliseconds, milliseconds), text) << milliseconds;
  }
}

TEST(ClockText, TakesTheMinutesAndTheSecondsFromTheirOwnReadings) {
  // Minutes come from the first reading and seconds from the second. 60'010 ms is 60 s, whose
  // second figure is 0, so the text is 00:00.
  EXPECT_EQ(clock_text(59'999, 60'010), "00:00");
  EXPECT_EQ(clock_text(119'990, 120'004), "01:00");
  EXPECT_EQ(minutes_figure(65'400), "01");
  EXPECT_EQ(seconds_figure(65'400), "05");
}

TEST(FineClockText, ShowsAMarksTimeToTheHundredth) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {107'329, "01:47.32"}, {107'320, "01:47.32"},    {107'319, "01:47.31"}, {0, "00:00.00"},
      {9, "00:00.00"},       {10, "00:00.01"},         {99, "00:00.09"},      {999, "00:00.99"},
      {61'500, "01:01.50"},  {6'000'070, "100:00.07"}, {-1, "00:00.00"},  // no mark has a negative time
  };
  for (const auto& [milliseconds, text] : cases)
    EXPECT_EQ(fine_clock_text(milliseconds), text) << milliseconds;
}

}  // namespace
}  // namespace ringlark
