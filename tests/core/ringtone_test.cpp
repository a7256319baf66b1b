#include "core/ringtone.h"

#include <gtest/gtest.h>

#include <string>

#include "core/made_frames.h"

namespace ringlark {
namespace {

using testing_support::kMpeg1At32k;
using testing_support::kMpeg2At32k;
using testing_support::made_song;
using testing_support::MadeSong;

// MPEG-1 at 48 kHz, 32 kb/s: frames of 96 bytes with 60 bytes of main data each, after a 10-byte
// tag. Frame i's area holds the byte i; some frames take main data from the frames before them.
MadeSong mpeg1_song() { return made_song(kMpeg1At32k, 96, 32, {0, 0, 20, 0, 100, 60, 0, 0, 120, 0, 0, 0}); }

ByteBuffer bytes_of(const MadeSong& song, std::size_t first_frame, std::size_t end_frame) {
  return ByteBuffer(song.bytes.begin() + song.frames.offsets[first_frame],
                    song.bytes.begin() + song.frames.offsets[end_frame]);
}

// The song's bytes as Set end reads them, behind the room that the ringtone is made in.
ByteBuffer in_buffer(const ByteBuffer& bytes) {
  return testing_support::with_headroom(bytes, kRingtoneHeadroom);
}

ByteBuffer repeated(std::size_t count, std::uint8_t value) { return ByteBuffer(count, value); }

ByteBuffer joined(std::initializer_list<ByteBuffer> parts) {
  ByteBuffer all;
  for (const ByteBuffer& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A silent frame: a header, zero side information, and a main data area that ends with `reservoir`.
ByteBuffer silent_frame(std::array<std::uint8_t, 4> header, std::size_t size, std::size_t side_info,
                        const ByteBuffer& reservoir) {
  ByteBuffer frame(size, 0);
  std::copy(header.begin(), header.end(), frame.begin());
  std::copy(reservoir.begin(), reservoir.end(), frame.end() - static_cast<std::ptrdiff_t>(reservoir.size()));
  EXPECT_GE(size - 4 - side_info, reservoir.size());
  return frame;
}

struct Expected {
  std::size_t info_size;
  std::string marker;
  std::uint32_t frames;
  std::array<std::uint8_t, 3> delay_and_padding;
  ByteBuffer after_info;  // the silent frame and the song's frames
};

void expect_ringtone(const std::optional<ByteBuffer>& ringtone, const Expected& expected,
                     std::size_t side_info) {
  ASSERT_TRUE(ringtone);
  ASSERT_EQ(ringtone->size(), expected.info_size + expected.after_info.size());
  const std::size_t tag = 4 + side_info;
  EXPECT_EQ(std::string(ringtone->begin() + static_cast<std::ptrdiff_t>(tag),
                        ringtone->begin() + static_cast<std::ptrdiff_t>(tag + 4)),
            expected.marker);
  EXPECT_EQ((*ringtone)[tag + 11], expected.frames);
  const auto delay = ringtone->begin() + static_cast<std::ptrdiff_t>(tag + 120 + 21);
  EXPECT_EQ(ByteBuffer(delay, delay + 3),
            ByteBuffer(expected.delay_and_padding.begin(), expected.delay_and_padding.end()));
  EXPECT_EQ(ByteBuffer(ringtone->begin() + static_cast<std::ptrdiff_t>(expected.info_size), ringtone->end()),
            expected.after_info);
}

TEST(Ringtone, IsTheFramesBetweenTheMarksBehindPreRollASilentFrameWithTheReservoirAndAnInfoFrame) {
  const MadeSong song = mpeg1_song();
  // The start mark 100 samples into frame 5, the end mark 7 samples into frame 8. Pre-roll is
  // frame 4, which takes 100 bytes of main data from before it: the last 40 of frame 2's area and
  // frame 3's. Later frames reach no further back.
  const std::int64_t start = 5 * 1152 + 100;
  const std::int64_t end = 8 * 1152 + 7;
  const std::optional<ByteRange> source = ringtone_source(song.frames, start, end);
  ASSERT_TRUE(source);
  EXPECT_EQ(source->first, 10) << "back far enough for any reservoir: the song's first frame";
  EXPECT_EQ(source->end, song.frames.offsets[9]);
  const Expected expected{
      // Frames of 32 and 48 kb/s: "Xing", at 64 kb/s, the lowest that holds the tag.
      192,
      "Xing",
      6,
      // Delay: silent frame, pre-roll and 100 samples, less the decoder's 529: 1875. Padding:
      // the 6 x 1152 samples less the end at 2 x 1152 + 3 x 1152 + 7, plus 529: 1674.
      {0x75, 0x36, 0x8A},
      joined({silent_frame({0xFF, 0xFB, 0x34, 0x00}, 144, 32, joined({repeated(40, 2), repeated(60, 3)})),
              bytes_of(song, 4, 9)}),
  };
  expect_ringtone(build_ringtone(song.frames, start, end, in_buffer(bytes_of(song, 0, 9))), expected, 32);

  // The same marks counted after a delay the player hides give the same file.
  MadeSong delayed = song;
  delayed.frames.delay_samples = 1105;
  expect_ringtone(build_ringtone(delayed.frames, start - 1105, end - 1105, in_buffer(bytes_of(song, 0, 9))),
                  expected, 32);
}

TEST(Ringtone, AtTheSongsStartHasNoPreRollAndNoReservoir) {
  const MadeSong song = mpeg1_song();
  const std::int64_t end = 2 * 1152;  // the end of frame 1's sound
  ASSERT_EQ(ringtone_source(song.frames, 0, end)->end, song.frames.offsets[2]);
  expect_ringtone(build_ringtone(song.frames, 0, end, in_buffer(bytes_of(song, 0, 2))),
                  {192,
                   "Info",
                   3,
                   {0x26, 0xF2, 0x11},  // delay 623, padding 529
                   joined({silent_frame(kMpeg1At32k, 96, 32, {}), bytes_of(song, 0, 2)})},
                  32);
}

TEST(Ringtone, PreRollIsTwoFramesOfMpeg2) {
  // 22.05 kHz mono at 32 kb/s: 104-byte frames of 576 samples.
  const MadeSong song = made_song(kMpeg2At32k, 104, 9, {0, 0, 0, 0, 0, 0, 0, 0});
  const std::int64_t start = 5 * 576 + 10;
  const std::int64_t end = 6 * 576 + 20;
  const std::optional<ByteRange> source = ringtone_source(song.frames, start, end);
  ASSERT_TRUE(source);
  EXPECT_EQ(source->first, 10);
  expect_ringtone(build_ringtone(song.frames, start, end, in_buffer(bytes_of(song, 0, 7))),
                  // Info at 56 kb/s (182 bytes); delay 3 x 576 + 10 - 529 = 1209, padding 1085.
                  {182,
                   "Info",
                   5,
                   {0x4B, 0x94, 0x3D},
                   joined({silent_frame(kMpeg2At32k, 104, 9, {}), bytes_of(song, 3, 7)})},
                  9);
}

TEST(Ringtone, LeavesOutALastFrameCutShortInTheFile) {
  MadeSong song = mpeg1_song();
  song.bytes.resize(song.bytes.size() - 30);
  song.frames.offsets.back() -= 30;
  // From frame 9 into the last one, frame 11: frame 8's 120 bytes of reservoir come from frames 6
  // and 7. The ringtone ends where frame 11 begins.
  const std::int64_t start = 9 * 1152 + 50;
  const std::int64_t end = 11 * 1152 + 500;
  const std::optional<ByteRange> source = ringtone_source(song.frames, start, end);
  ASSERT_TRUE(source);
  EXPECT_EQ(source->end, static_cast<std::int64_t>(song.bytes.size()));
  expect_ringtone(
      build_ringtone(song.frames, start, end, in_buffer(bytes_of(song, 0, 12))),
      // Delay 2 x 1152 + 50 - 529 = 1825, padding 529.
      {192,
       "Xing",
       4,
       {0x72, 0x12, 0x11},
       joined({silent_frame({0xFF, 0xFB, 0x44, 0x00}, 168, 32, joined({repeated(60, 6), repeated(60, 7)})),
               bytes_of(song, 8, 11)})},
      32);
}

TEST(Ringtone, IsNoneWhereTheFramesCannotMakeIt) {
  const MadeSong song = mpeg1_song();
  const ByteBuffer all = bytes_of(song, 0, 12);
  const std::int64_t start = 5 * 1152;
  const std::int64_t end = 6 * 1152;
  struct Case {
    const char* what;
    SongFrames frames;
    std::int64_t start;
    std::int64_t end;
  };
  const Case cases[] = {
      {"an end at the start", song.frames, start, start},
      {"an end before the start", song.frames, end, start},
      {"a start past the last frame", song.frames, 12 * 1152, 13 * 1152},
      {"a negative start", song.frames, -1, end},
      {"no frames", SongFrames{}, start, end},
      {"no rate", SongFrames{song.frames.offsets, 0, 1152, 0, {}}, start, end},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ringtone_source(c.frames, c.start, c.end)) << c.what;
    EXPECT_FALSE(build_ringtone(c.frames, c.start, c.end, in_buffer(all))) << c.what;
  }

  ByteBuffer layer2 = all;
  layer2[static_cast<std::size_t>(song.frames.offsets[5] - 10) + 1] = 0xFD;
  EXPECT_FALSE(build_ringtone(song.frames, start, end, in_buffer(layer2))) << "a Layer II frame";
  EXPECT_FALSE(build_ringtone(song.frames, start, end, in_buffer(bytes_of(song, 0, 5))))
      << "bytes that end too soon";
  ByteBuffer moved = all;
  moved.insert(moved.begin() + 200, 7);
  EXPECT_FALSE(build_ringtone(song.frames, start, end, in_buffer(moved)))
      << "frames no longer where the table puts them";
}

TEST(Ringtone, SampleAtAPositionRoundsDown) {
  const SongFrames frames{{0, 100}, 44'100, 1152, 1105, {}};
  EXPECT_EQ(sample_at(frames, 0), 0);
  EXPECT_EQ(sample_at(frames, 1), 44);
  EXPECT_EQ(sample_at(frames, 1'000), 44'100);
  EXPECT_EQ(sample_at(frames, 61'234), 2'700'419);
  EXPECT_EQ(sample_at(frames, -1), std::nullopt);
  EXPECT_EQ(sample_at(SongFrames{}, 1'000), std::nullopt);
}

}  // namespace
}  // namespace ringlark
