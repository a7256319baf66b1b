#include "core/marks.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/made_frames.h"
#include "core/text.h"
#include "support/temp_dir.h"

namespace ringlark {
namespace {

// Bytes whose value follows their index, so a wrong slice cannot pass for the right one.
std::string numbered_bytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

ByteBuffer slice(const std::string& bytes, std::size_t first, std::size_t count) {
  return ByteBuffer(bytes.begin() + static_cast<std::ptrdiff_t>(first),
                    bytes.begin() + static_cast<std::ptrdiff_t>(first + count));
}

TEST(ByteOffset, IsThePositionTimesTheSizeOverTheLengthTruncated) {
  struct Case {
    std::int32_t position;
    double source_size;
    std::int32_t length;
    std::int32_t offset;
  };
  const Case cases[] = {
      {30'000, 5'000'000.0, 200'000, 750'000},
      {60'000, 5'000'000.0, 200'000, 1'500'000},
      {61'234, 4'123'456.0, 257'731, 979'686},
      {95'877, 4'123'456.0, 257'731, 1'533'942},
      {-1, 4'123'456.0, 257'731, -15},
      {-1, 0.0, 0, 0},             // no song open: 0 / 0
      {-1, 5'000'000.0, 0, 0},     // -inf
      {1'000, 5'000'000.0, 0, 0},  // +inf
      // The product comes first: the size times a long position exceeds 32 bits on the way.
      {2'000'000'000, 3'000'000'000.0, 2'100'000'000, -1'437'824'439},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(byte_offset(c.position, c.source_size, c.length), c.offset)
        << c.position << " x " << c.source_size << " / " << c.length;
  }
}

class Marks : public ::testing::Test {
 protected:
  std::string song_bytes = numbered_bytes(5'000'000);
  testing_support::TempDir dir;
  std::string song = dir.write("song.mp3", song_bytes);
  ProgramState state;
};

TEST_F(Marks, CutTheWorkedExample) {
  record_source_size(state, song);
  EXPECT_EQ(state.source_size, 5'000'000.0);

  record_start_mark(state, 30'000, 200'000);
  EXPECT_EQ(state.start_offset, 750'000);
  EXPECT_TRUE(state.ringtone_data.empty()) << "only Set end cuts";

  record_end_mark_and_cut(state, 60, 60'000, 200'000, song);
  EXPECT_EQ(state.end_slider, 60);
  EXPECT_EQ(state.end_offset, 1'500'000);
  EXPECT_EQ(state.ringtone_data, slice(song_bytes, 749'999, 750'000));
}

TEST_F(Marks, SetEndReplacesTheCutWithWhatItFindsAlsoWhenNothing) {
  const std::string short_song = dir.write("short.mp3", numbered_bytes(1'000));
  struct Case {
    const char* what;
    double source_size;
    std::int32_t start_position;
    std::int32_t end_position;
    std::int32_t length;
    std::string path;
    ByteBuffer expected;
  };
  const Case cases[] = {
      {"no song open", 0.0, -1, -1, 0, song, {}},
      {"no Set start: from the first byte", 5'000'000.0, 0, 1'000, 200'000, song,
       slice(song_bytes, 0, 25'000)},
      {"start at 0 ms", 5'000'000.0, 0, 40, 200'000, song, slice(song_bytes, 0, 1'000)},
      {"negative start: from the first byte, the count includes it", 5'000'000.0, -1, 40, 200'000, song,
       slice(song_bytes, 0, 1'025)},
      {"end before start", 5'000'000.0, 2'000, 1'000, 200'000, song, {}},
      {"unreadable file", 5'000'000.0, 0, 1'000, 200'000, dir.path().string() + "/missing.mp3", {}},
      {"empty path", 5'000'000.0, 0, 1'000, 200'000, "", {}},
      {"end beyond a shorter file", 5'000'000.0, 20, 1'000, 200'000, short_song,
       ByteBuffer(slice(numbered_bytes(1'000), 499, 501))},
      {"start beyond a shorter file", 5'000'000.0, 1'000, 2'000, 200'000, short_song, {}},
  };
  for (const Case& c : cases) {
    ProgramState s;
    s.ringtone_data = {1, 2, 3};
    s.source_size = c.source_size;
    record_start_mark(s, c.start_position, c.length);
    record_end_mark_and_cut(s, 7, c.end_position, c.length, c.path);
    EXPECT_EQ(s.ringtone_data, c.expected) << c.what;
    EXPECT_EQ(s.end_slider, 7) << c.what;
  }
}

TEST(MarkOffset, UsesTheFramesWithinTheSongAndTheProportionalRuleElsewhere) {
  ProgramState state;
  state.source_size = 5'000'000.0;
  // Frames of 1 s (1000 samples at 1 kHz) behind a 200,000-byte tag, each 25,000 bytes long.
  auto frames = std::make_shared<SongFrames>(SongFrames{{}, 1000, 1000, 0, {}});
  for (std::int64_t frame = 0; frame <= 192; ++frame) frames->offsets.push_back(200'000 + frame * 25'000);
  state.source_frames = frames;
  struct Case {
    std::int32_t position;
    std::int32_t length;
    std::int32_t offset;
  };
  const Case cases[] = {
      {0, 192'000, 200'000},          // the first frame, not the tag
      {30'000, 192'000, 950'000},     // frame 30
      {30'500, 192'000, 962'500},     // halfway into it
      {192'000, 192'000, 5'000'000},  // the end of the last frame
      {-1, 192'000, -26},             // a player that cannot tell: proportional, as without frames
      {-1, 0, 0},                     // no song open
      {1'000, 0, 0},                  // length unknown: infinite quotient
      {200'000, 192'000, 5'208'333},  // beyond the song: proportional
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mark_offset(state, c.position, c.length), c.offset) << c.position << " of " << c.length;
  }
  state.source_frames = nullptr;
  EXPECT_EQ(mark_offset(state, 30'000, 192'000), 781'250) << "no frames: proportional";
}

TEST_F(Marks, WithTheFramesKnownTheRingtoneIsACleanFileOfTheFramesBetweenTheMarks) {
  // 48 kHz frames of 1152 samples (24 ms) and 96 bytes; frame 4 takes 100 bytes of reservoir.
  const testing_support::MadeSong made =
      testing_support::made_song(testing_support::kMpeg1At32k, 96, 32, {0, 0, 20, 0, 100, 60, 0, 0, 120, 0});
  const std::string made_file = dir.write("made.mp3", made.bytes);
  const std::int32_t length = 240;
  struct Case {
    const char* what;
    std::optional<std::int32_t> start_ms;  // none: no Set start
    std::int32_t end_ms;
    std::size_t size;
    const char* marker;
    std::array<std::uint8_t, 3> delay_and_padding;
  };
  const Case cases[] = {
      // Sample 5856, 96 into frame 5, to 9216, the end of frame 7: Info frame, silent frame with
      // the reservoir at 48 kb/s, frames 4 to 7. Delay 2 x 1152 + 96 - 529, padding 529.
      {"between the marks", 122, 192, 192 + 144 + 4 * 96, "Xing", {0x74, 0xF2, 0x11}},
      // From the song's first frame, not from its tag, to the end of frame 1.
      {"no Set start", std::nullopt, 48, 192 + 96 + 2 * 96, "Info", {0x26, 0xF2, 0x11}},
  };
  for (const Case& c : cases) {
    ProgramState s;
    s.source_size = static_cast<double>(made.bytes.size());
    s.source_frames = std::make_shared<SongFrames>(made.frames);
    if (c.start_ms) record_start_mark(s, *c.start_ms, length);
    record_end_mark_and_cut(s, 0, c.end_ms, length, made_file);
    ASSERT_EQ(s.ringtone_data.size(), c.size) << c.what;
    EXPECT_EQ(std::string(s.ringtone_data.begin() + 36, s.ringtone_data.begin() + 40), c.marker) << c.what;
    EXPECT_EQ(ByteBuffer(s.ringtone_data.begin() + 36 + 141, s.ringtone_data.begin() + 36 + 144),
              ByteBuffer(c.delay_and_padding.begin(), c.delay_and_padding.end()))
        << c.what;
    EXPECT_EQ(ByteBuffer(s.ringtone_data.end() - 96, s.ringtone_data.end()),
              ByteBuffer(made.bytes.begin() + made.frames.offsets[c.start_ms ? 7 : 1],
                         made.bytes.begin() + made.frames.offsets[c.start_ms ? 8 : 2]))
        << c.what << ": the end mark's frame, as the song has it";
  }
}

TEST_F(Marks, BytesThatAreNotTheFramesTheTableNamesAreCutAsTheyLie) {
  // A table over bytes that hold no Layer III frames (a Layer II song, a file changed since).
  state.source_size = 5'000'000.0;
  state.source_frames =
      std::make_shared<SongFrames>(SongFrames{{1'000'000, 5'000'000}, 1000, 200'000, 0, {}});
  record_start_mark(state, 30'000, 200'000);
  record_end_mark_and_cut(state, 60, 60'000, 200'000, song);
  EXPECT_EQ(state.ringtone_data, slice(song_bytes, 1'599'999, 600'000));
}

TEST_F(Marks, RecordSourceSizeFollowsTheLatestPlay) {
  record_source_size(state, song);
  record_source_size(state, dir.path().string() + "/missing.mp3");
  EXPECT_EQ(state.source_size, 0.0);
  record_source_size(state, dir.write("empty.mp3", ""));
  EXPECT_EQ(state.source_size, 0.0);
}

TEST_F(Marks, UseTheSizeOfTheLastPlayAndTheBytesOfTheSongGiven) {
  record_source_size(state, song);  // played: 5,000,000 bytes
  const std::string other_bytes(100'000, 'o');
  const std::string other = dir.write("other.mp3", other_bytes);
  record_start_mark(state, 0, 200'000);
  record_end_mark_and_cut(state, 1, 2'000, 200'000, other);  // the offset 50,000 comes from the played size
  EXPECT_EQ(state.ringtone_data, ByteBuffer(50'000, 'o'));
}

}  // namespace
}  // namespace ringlark
