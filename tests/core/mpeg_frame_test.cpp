/*
 * Checks read_layer3_frame, which takes a byte span starting at an MPEG audio header and yields a
 * Layer3Frame only when the span holds a whole Layer III frame. It also checks the two helpers
 * that derive a header and a frame size for the same format at another bitrate index. Every frame
 * is built by made_frame from a header, a total size, a side information length and a
 * main_data_begin taken from each case, so each expected field can be traced back to those
 * numbers.
 */
#include "core/mpeg_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/made_frames.h"

namespace ringlark {
namespace {

using testing_support::made_frame;

TEST(Layer3Frame, ReadsWhatTheHeaderAndTheSideInformationSay) {
  struct Case {
    const char* what;
    std::array<std::uint8_t, 4> header;
    // Side information is 32 or 17 bytes for MPEG-1 stereo or mono, and 17 or 9 for MPEG-2 and
    // 2.5.
    std::size_t side_info;
    int main_data_begin;
    MpegVersion version;
    int sample_rate;
    int channels;
    bool crc;
    // Sizes follow the header: 144 x 128000 / 44100 truncates to 417 for MPEG-1, and the padded
    // header adds one byte; MPEG-2 uses 72, so 72 x 64000 / 22050 gives 208.
    int size;
    // Main data is what remains after the 4-byte header, the side information and a 2-byte CRC
    // when present: 417 - 4 - 32 = 381, or 379 with the CRC; the 8 kb/s MPEG-2 frame leaves 24 - 4
    // - 17 - 2 = 1.
    int main_data_size;
  };
  const Case cases[] = {
      {"MPEG-1 128 kb/s 44.1 kHz joint stereo",
       {0xFF, 0xFB, 0x90, 0x64},
       32,
       511,
       MpegVersion::mpeg1,
       44100,
       2,
       false,
       417,
       381},
      {"the same, padded", {0xFF, 0xFB, 0x92, 0x64}, 32, 256, MpegVersion::mpeg1, 44100, 2, false, 418, 382},
      {"with a CRC", {0xFF, 0xFA, 0x90, 0x64}, 32, 1, MpegVersion::mpeg1, 44100, 2, true, 417, 379},
      {"320 kb/s 48 kHz mono",
       {0xFF, 0xFB, 0xE4, 0xC0},
       17,
       0,
       MpegVersion::mpeg1,
       48000,
       1,
       false,
       960,
       939},
      {"32 kb/s 32 kHz", {0xFF, 0xFB, 0x18, 0x00}, 32, 7, MpegVersion::mpeg1, 32000, 2, false, 144, 108},
      {"MPEG-2 64 kb/s 22.05 kHz mono",
       {0xFF, 0xF3, 0x80, 0xC0},
       9,
       255,
       MpegVersion::mpeg2,
       22050,
       1,
       false,
       208,
       195},
      {"MPEG-2 8 kb/s 24 kHz stereo with a CRC",
       {0xFF, 0xF2, 0x14, 0x00},
       17,
       3,
       MpegVersion::mpeg2,
       24000,
       2,
       true,
       24,
       1},
      {"MPEG-2.5 16 kb/s 8 kHz mono",
       {0xFF, 0xE3, 0x28, 0xC0},
       9,
       100,
       MpegVersion::mpeg25,
       8000,
       1,
       false,
       144,
       131},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ByteBuffer bytes =
        made_frame({c.header, static_cast<std::size_t>(c.size), c.side_info, c.main_data_begin, 0xAB});
    bytes.push_back(0x77);  // what follows the frame is not read
    const std::optional<Layer3Frame> frame = read_layer3_frame(bytes);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->version, c.version);
    EXPECT_EQ(frame->sample_rate, c.sample_rate);
    EXPECT_EQ(frame->channels, c.channels);
    EXPECT_EQ(frame->has_crc, c.crc);
    EXPECT_EQ(frame->size, c.size);
    EXPECT_EQ(frame->main_data_size(), c.main_data_size);
    EXPECT_EQ(frame->main_data_begin, c.main_data_begin);
    // Layer III frames hold 1152 samples in MPEG-1 and 576 in MPEG-2 and 2.5.
    EXPECT_EQ(frame->samples(), c.version == MpegVersion::mpeg1 ? 1152 : 576);
  }
}

TEST(Layer3Frame, ReadsNothingButAWholeValidLayer3Frame) {
  const ByteBuffer good = made_frame({{0xFF, 0xFB, 0x90, 0x64}, 417, 32, 0, 0});
  struct Case {
    const char* what;
    std::array<std::uint8_t, 4> header;
  };
  const Case cases[] = {
      {"no sync word", {0xFF, 0x7B, 0x90, 0x64}},
      {"the reserved version", {0xFF, 0xEB, 0x90, 0x64}},
      {"Layer II", {0xFF, 0xFD, 0x90, 0x64}},
      {"Layer I", {0xFF, 0xFF, 0x90, 0x64}},
      {"the reserved layer", {0xFF, 0xF9, 0x90, 0x64}},
      {"free format", {0xFF, 0xFB, 0x00, 0x64}},
      {"the bad bitrate", {0xFF, 0xFB, 0xF0, 0x64}},
      {"the reserved sample rate", {0xFF, 0xFB, 0x9C, 0x64}},
  };
  for (const Case& c : cases) {
    ByteBuffer bytes = good;
    std::copy(c.header.begin(), c.header.end(), bytes.begin());
    EXPECT_FALSE(read_layer3_frame(bytes)) << c.what;
  }
  // The lengths fall short of the header (0 to 3), stop at it (4), stop one byte short of it plus
  // side information (35), stop right after that (36), or stop one byte short of the 417-byte
  // frame (416).
  for (const std::size_t kept : {0u, 1u, 3u, 4u, 35u, 36u, 416u}) {
    EXPECT_FALSE(read_layer3_frame(std::span(good).first(kept))) << "cut short to " << kept << " bytes";
  }
  EXPECT_TRUE(read_layer3_frame(good));
}

TEST(Layer3Frame, HeaderLikeAnotherKeepsTheFormatWithoutPaddingOrCrc) {
  // MPEG-1 44.1 kHz joint stereo with a CRC, padded, private bit, mode extension, copyright,
  // original, emphasis 50/15.
  const ByteBuffer bytes = made_frame({{0xFF, 0xFA, 0x93, 0x7D}, 418, 32, 0, 0});
  const std::optional<Layer3Frame> like = read_layer3_frame(bytes);
  ASSERT_TRUE(like);
  EXPECT_EQ(layer3_header_like(*like, 14), (std::array<std::uint8_t, 4>{0xFF, 0xFB, 0xE0, 0x4D}));
  // Index 14 is 320 kb/s, so 144 x 320000 / 44100 = 1044.9 truncates to 1044; index 1 is 32 kb/s,
  // giving 104.
  EXPECT_EQ(layer3_frame_size(*like, 14), 1044);
  EXPECT_EQ(layer3_frame_size(*like, 1), 104);
}

}  // namespace
}  // namespace ringlark
