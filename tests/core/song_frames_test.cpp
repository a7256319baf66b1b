#include "core/song_frames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace ringlark {
namespace {

// Three frames of 100 ms (100 samples at 1 kHz) after a 100-byte tag: 400, 500 and 200 bytes
// long. The player hides the first 50 samples.
SongFrames three_frames() { return SongFrames{{100, 500, 1000, 1200}, 1000, 100, 50, {}}; }

TEST(ByteOfSound, LiesInTheFrameThatHoldsThePositionAsFarInAsItsSound) {
  struct Case {
    double position_ms;
    double byte;
  };
  const Case cases[] = {
      {0, 300},        // sample 50: halfway through the first frame, past the tag
      {50, 500},       // sample 100: the second frame's first byte
      {75, 625},       // a quarter into the second frame
      {249, 1198},     // 99 % into the last frame
      {250, 1200},     // the end of the last frame's sound
      {10'000, 1200},  // beyond it: still the end of the last frame
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(byte_of_sound(three_frames(), c.position_ms).value(), c.byte) << c.position_ms;
  }
}

TEST(ByteOfSound, OneFrameOverTheWholeFileIsTheProportionalCut) {
  // A constant bit rate without tags: position x size / length.
  const SongFrames whole_file{{0, 4'123'456}, 1000, 257'731, 0, {}};
  EXPECT_EQ(std::trunc(byte_of_sound(whole_file, 61'234).value()), 979'686);
  EXPECT_EQ(std::trunc(byte_of_sound(whole_file, 95'877).value()), 1'533'942);
}

TEST(ByteOfSound, SaysNothingWhereTheFramesCannotTell) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(byte_of_sound(three_frames(), -1), std::nullopt);
  EXPECT_EQ(byte_of_sound(three_frames(), nan), std::nullopt);
  EXPECT_EQ(byte_of_sound(SongFrames{}, 10), std::nullopt);
  EXPECT_EQ(byte_of_sound(SongFrames{{100}, 1000, 100, 0, {}}, 10), std::nullopt);  // no whole frame
  EXPECT_EQ(byte_of_sound(SongFrames{{100, 500}, 0, 100, 0, {}}, 10), std::nullopt);
  EXPECT_EQ(byte_of_sound(SongFrames{{100, 500}, 1000, 0, 0, {}}, 10), std::nullopt);
}

}  // namespace
}  // namespace ringlark
