/*
 * Tests info_frame and read_info_tag. info_frame builds the Info or Xing frame that heads a cut,
 * from the cut's audio frames, the encoder delay and padding, and an optional EncoderTag taken
 * from the song. read_info_tag reads such a frame back. The frames are made with made_frame, so
 * each byte offset checked below follows from known frame sizes. Failure shows as an empty frame
 * or as no tag.
 */
#include "core/info_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/crc16.h"
#include "core/file_read.h"
#include "core/made_frames.h"

namespace ringlark {
namespace {

using testing_support::made_frame;

// Three MPEG-1 frames of 96 bytes at 32 kb/s, the third at 48 kb/s (144 bytes) when `varying`.
ByteBuffer three_frames(bool varying) {
  ByteBuffer audio;
  for (int i = 0; i < 3; ++i) {
    const bool wider = varying && i == 2;
    // Each frame has main_data_begin 0 and 32 bytes of side information, and its fill byte is its
    // index, so the three frames' bytes differ.
    const ByteBuffer frame = made_frame({{0xFF, 0xFB, static_cast<std::uint8_t>(wider ? 0x34 : 0x14), 0x00},
                                         wider ? 144u : 96u,
                                         32,
                                         0,
                                         static_cast<std::uint8_t>(i)});
    audio.insert(audio.end(), frame.begin(), frame.end());
  }
  return audio;
}

// Reads four bytes as a big-endian number, the order in which the tag's counts are written.
std::uint32_t u32_at(const ByteBuffer& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 |
                                    bytes[at + 3]);
}

std::string text_at(const ByteBuffer& bytes, std::size_t at, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(bytes.data()) + at, size);
}

constexpr std::size_t kTag = 4 + 32;  // where "Info" or "Xing" stands in an MPEG-1 stereo frame
// After "Info" come the flags, the frame count, the byte count, the 100-byte table of contents and
// the quality: 4 + 4 + 4 + 4 + 100 + 4 = 120.
constexpr std::size_t kLame = kTag + 120;

TEST(InfoFrame, CountsTheFramesAndBytesAndTellsTheDelayAndPadding) {
  const ByteBuffer audio = three_frames(false);
  const ByteBuffer info = info_frame(audio, 1875, 1674, std::nullopt);
  // 32 kb/s cannot hold the tag: the lowest bitrate that can, 64 kb/s, 192 bytes.
  ASSERT_EQ(info.size(), 192u);
  EXPECT_EQ(ByteBuffer(info.begin(), info.begin() + 4), ByteBuffer({0xFF, 0xFB, 0x54, 0x00}));
  EXPECT_EQ(ByteBuffer(info.begin() + 4, info.begin() + kTag), ByteBuffer(32, 0)) << "the side information";
  EXPECT_EQ(text_at(info, kTag, 4), "Info") << "the frames share one bitrate";
  EXPECT_EQ(u32_at(info, kTag + 4), 0x0Fu) << "frames, bytes, table of contents, quality";
  EXPECT_EQ(u32_at(info, kTag + 8), 3u);
  // The 480 bytes count the Info frame itself: 192 + 3 × 96.
  EXPECT_EQ(u32_at(info, kTag + 12), 480u);
  // The frames begin at bytes 192, 288 and 384 of 480: a third of the sound each.
  EXPECT_EQ(info[kTag + 16], 102);
  EXPECT_EQ(info[kTag + 16 + 33], 102);
  EXPECT_EQ(info[kTag + 16 + 34], 153);
  EXPECT_EQ(info[kTag + 16 + 67], 204);
  EXPECT_EQ(info[kTag + 16 + 99], 204);
  EXPECT_EQ(u32_at(info, kTag + 116), 0u) << "quality";
  EXPECT_EQ(text_at(info, kLame, 9), std::string("LAME\0\0\0\0\0", 9));
  EXPECT_EQ(info[kLame + 9], 1) << "method: constant bitrate";
  EXPECT_EQ(ByteBuffer(info.begin() + kLame + 10, info.begin() + kLame + 21), ByteBuffer(11, 0));
  // 1875 is 0x753 and 1674 is 0x68A. Packed back to back they make 0x75 0x36 0x8A.
  EXPECT_EQ(ByteBuffer(info.begin() + kLame + 21, info.begin() + kLame + 24), ByteBuffer({0x75, 0x36, 0x8A}))
      << "1875 and 1674 in twelve bits each";
  EXPECT_EQ(u32_at(info, kLame + 28), 480u) << "music length";
  EXPECT_EQ(info[kLame + 32] << 8 | info[kLame + 33], crc16(audio)) << "music CRC";
  // The tag CRC covers every byte of the frame that comes before it.
  EXPECT_EQ(info[kLame + 34] << 8 | info[kLame + 35], crc16(std::span(info).first(kLame + 34))) << "tag CRC";
  EXPECT_EQ(ByteBuffer(info.begin() + kLame + 36, info.end()), ByteBuffer(192 - kLame - 36, 0));
}

TEST(InfoFrame, KeepsWhatTheSongsEncoderTagSaysOfTheEncodingButNotItsLoudness) {
  EncoderTag tag;
  std::memcpy(tag.encoder.data(), "LAME3.100", 9);
  tag.quality = 60;
  tag.revision_and_vbr_method = 4;
  tag.lowpass = 175;
  tag.flags_and_ath_type = 0x35;
  tag.bitrate = 32;
  tag.misc = 0x4D;
  tag.preset_and_surround = {0x01, 0xCC};
  tag.delay = 576;
  tag.padding = 1507;
  const ByteBuffer info = info_frame(three_frames(true), 2000, 600, tag);
  ASSERT_EQ(info.size(), 192u);
  // With the third frame at 48 kb/s, the tag is named "Xing" instead of "Info".
  EXPECT_EQ(text_at(info, kTag, 4), "Xing") << "the frames' bitrates differ";
  EXPECT_EQ(u32_at(info, kTag + 116), 60u);
  EXPECT_EQ(text_at(info, kLame, 9), "LAME3.100");
  // The song's fields are copied, but its ReplayGain bytes and its MP3Gain byte are zero. The
  // delay and padding are this cut's: 2000 is 0x7D0 and 600 is 0x258, which gives 0x7D 0x02 0x58.
  const ByteBuffer expected_fields{4,    175, 0,    0,    0,    0,    0, 0,    0,   0,
                                   0x35, 32,  0x7D, 0x02, 0x58, 0x4D, 0, 0x01, 0xCC};
  EXPECT_EQ(ByteBuffer(info.begin() + kLame + 9, info.begin() + kLame + 28), expected_fields)
      << "method, lowpass, no ReplayGain, flags, bitrate, this cut's delay and padding, misc, no MP3Gain, "
         "preset";
  // The byte count is the 192-byte tag frame plus the three frames, the last of them 144 bytes
  // wide.
  EXPECT_EQ(u32_at(info, kTag + 12), 192u + 96 + 96 + 144);
}

TEST(InfoFrame, IsNoneForWhatCannotBeSaid) {
  // 4095 is the largest value that twelve bits hold.
  EXPECT_TRUE(info_frame(three_frames(false), 4096, 0, std::nullopt).empty()) << "delay beyond twelve bits";
  EXPECT_TRUE(info_frame(three_frames(false), 0, -1, std::nullopt).empty());
  EXPECT_TRUE(info_frame({}, 0, 0, std::nullopt).empty()) << "no frames";
  ByteBuffer layer2 = three_frames(false);
  // Byte 97 is the second byte of the second frame's header, and setting it makes that frame Layer
  // II.
  layer2[97] = 0xFD;
  EXPECT_TRUE(info_frame(layer2, 0, 0, std::nullopt).empty()) << "a Layer II frame";
  ByteBuffer short_frame = three_frames(false);
  short_frame.pop_back();
  EXPECT_TRUE(info_frame(short_frame, 0, 0, std::nullopt).empty()) << "a frame cut short";
  ByteBuffer mpeg2 = three_frames(false);
  // Appending an MPEG-2 frame puts frames of two versions in one cut.
  const ByteBuffer other = made_frame({testing_support::kMpeg2At32k, 104, 9, 0, 0});
  mpeg2.insert(mpeg2.end(), other.begin(), other.end());
  EXPECT_TRUE(info_frame(mpeg2, 0, 0, std::nullopt).empty()) << "another MPEG version";
}

TEST(InfoTag, ReadsTheFrameThatEndsWhereTheSoundBegins) {
  const ByteBuffer lame_song =
      read_whole_file(std::string(RINGLARK_FIXTURES_DIR) + "/vbr_44k_stereo.mp3").value();
  // The span is cut to end right after the song's Info frame at 417 bytes, since the tag is read
  // only when its frame ends at the span's end.
  const std::optional<InfoTag> info = read_info_tag(std::span(lame_song).first(417));
  ASSERT_TRUE(info && info->encoder_tag);
  EXPECT_EQ(info->frames, 80u);
  const EncoderTag& tag = *info->encoder_tag;
  EXPECT_EQ(std::string(tag.encoder.begin(), tag.encoder.end()), "LAME3.100");
  EXPECT_EQ(tag.quality, 60u);
  EXPECT_EQ(tag.revision_and_vbr_method, 4);
  EXPECT_EQ(tag.lowpass, 175);
  EXPECT_EQ(tag.flags_and_ath_type, 0x35);
  EXPECT_EQ(tag.bitrate, 32);
  EXPECT_EQ(tag.misc, 0x4D);
  EXPECT_EQ(tag.preset_and_surround, (std::array<std::uint8_t, 2>{0x01, 0xCC}));
  EXPECT_EQ(tag.delay, 576);
  EXPECT_EQ(tag.padding, 1507);

  // Ours reads back behind a tag's bytes, and says what it was given.
  ByteBuffer ours(300, 0xFF);
  // The delay and padding passed in replace the tag's 576 and 1507, while the encoder name is
  // kept.
  const ByteBuffer frame = info_frame(three_frames(false), 1875, 1674, tag);
  ours.insert(ours.end(), frame.begin(), frame.end());
  const std::optional<InfoTag> read = read_info_tag(ours);
  ASSERT_TRUE(read && read->encoder_tag);
  EXPECT_EQ(read->frames, 3u);
  EXPECT_EQ(read->encoder_tag->delay, 1875);
  EXPECT_EQ(read->encoder_tag->padding, 1674);
  EXPECT_EQ(read->encoder_tag->encoder, tag.encoder);
}

TEST(InfoTag, IsNoneWithoutAnInfoFrameEndingThere) {
  const ByteBuffer frame = info_frame(three_frames(false), 0, 0, std::nullopt);
  EXPECT_FALSE(read_info_tag({}));
  EXPECT_FALSE(read_info_tag(std::span(frame).first(frame.size() - 1))) << "cut short";
  ByteBuffer longer = frame;
  longer.push_back(0);
  EXPECT_FALSE(read_info_tag(longer)) << "not ending at the end";
  EXPECT_FALSE(read_info_tag(three_frames(false))) << "a frame of sound";
  ByteBuffer side_info = frame;
  // Byte 20 lies inside the 32 bytes of side information that follow the header.
  side_info[20] = 1;
  EXPECT_FALSE(read_info_tag(side_info)) << "side information that is not all zero";
  ByteBuffer no_lame = frame;
  // Zeroing from the LAME extension on leaves the Info part readable, so the frame count is still
  // found.
  std::fill(no_lame.begin() + kLame, no_lame.end(), 0);
  const std::optional<InfoTag> frames_only = read_info_tag(no_lame);
  ASSERT_TRUE(frames_only);
  EXPECT_EQ(frames_only->frames, 3u);
  EXPECT_FALSE(frames_only->encoder_tag) << "no encoder name: no LAME extension";
}

}  // namespace
}  // namespace ringlark
