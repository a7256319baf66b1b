/*
 * Parses the four-byte header of a Layer III frame into a Layer3Frame using the bitrate and
 * sample-rate tables. It computes the frame's byte size and reads the 9- or 8-bit main_data_begin
 * from the first side-information bytes. layer3_header_like and layer3_frame_size go the other
 * way: from a frame already read, they give a header and a size at a chosen bitrate. The reader
 * and these two share frame_size.
 */
#include "core/mpeg_frame.h"

namespace ringlark {
namespace {

// Indexed by the header's four bitrate bits; read_layer3_frame rejects index 0 (free format) and
// 15 before any lookup.
constexpr std::array<std::array<int, 15>, 2> kBitratesKbps{{
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},  // MPEG-1
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},      // MPEG-2 and 2.5
}};
constexpr std::array<std::array<int, 3>, 3> kSampleRates{{
    {44100, 48000, 32000},  // MPEG-1
    {22050, 24000, 16000},  // MPEG-2
    {11025, 12000, 8000},   // MPEG-2.5
}};

int table_row(MpegVersion version) { return version == MpegVersion::mpeg1 ? 0 : 1; }

int frame_size(MpegVersion version, int bitrate_index, int sample_rate, bool padding) {
  const int kbps =
      kBitratesKbps[static_cast<std::size_t>(table_row(version))][static_cast<std::size_t>(bitrate_index)];
  // Size is samples / 8 x bitrate / rate: 1152 / 8 x 1000 = 144000, half for the 576 samples of
  // MPEG-2 and 2.5. Example: 128 kb/s at 44100 Hz gives 144000 x 128 / 44100 = 417 bytes, 418
  // padded.
  const int bytes_per_kbps = version == MpegVersion::mpeg1 ? 144'000 : 72'000;
  return bytes_per_kbps * kbps / sample_rate + (padding ? 1 : 0);
}

// The header's two version bits; 1 is reserved and gives nothing.
std::optional<MpegVersion> version_of(std::uint8_t bits) {
  switch (bits) {
    case 0:
      return MpegVersion::mpeg25;
    case 2:
      return MpegVersion::mpeg2;
    case 3:
      return MpegVersion::mpeg1;
    default:
      return std::nullopt;
  }
}

}  // namespace

int Layer3Frame::side_info_size() const {
  if (version == MpegVersion::mpeg1) return channels == 1 ? 17 : 32;
  return channels == 1 ? 9 : 17;
}

std::optional<Layer3Frame> read_layer3_frame(std::span<const std::uint8_t> bytes) {
  // The sync word: all eight bits of the first byte and the top three of the second.
  if (bytes.size() < 4 || bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0) return std::nullopt;
  const std::optional<MpegVersion> version = version_of(static_cast<std::uint8_t>((bytes[1] >> 3) & 3));
  const int layer_bits = (bytes[1] >> 1) & 3;
  const int bitrate_index = bytes[2] >> 4;
  const int rate_index = (bytes[2] >> 2) & 3;
  // Layer bits 01 mean Layer III; sample rate index 3 is reserved.
  if (!version || layer_bits != 1 || bitrate_index == 0 || bitrate_index == 15 || rate_index == 3)
    return std::nullopt;

  Layer3Frame frame;
  frame.header = {bytes[0], bytes[1], bytes[2], bytes[3]};
  frame.version = *version;
  frame.bitrate_index = bitrate_index;
  frame.sample_rate = kSampleRates[static_cast<std::size_t>(*version == MpegVersion::mpeg1   ? 0
                                                            : *version == MpegVersion::mpeg2 ? 1
                                                                                             : 2)]
                                  [static_cast<std::size_t>(rate_index)];
  // Channel mode 3 is mono; stereo, joint stereo and dual channel carry two channels.
  frame.channels = (bytes[3] >> 6) == 3 ? 1 : 2;
  // The protection bit is inverted: 0 means a CRC follows the header.
  frame.has_crc = (bytes[1] & 1) == 0;
  frame.size = frame_size(frame.version, bitrate_index, frame.sample_rate, (bytes[2] & 2) != 0);
  // The frame must fit its own header and side information and lie whole in the bytes, so the
  // side-information bytes read below lie within the span.
  if (frame.main_data_size() < 0 || bytes.size() < static_cast<std::size_t>(frame.size)) return std::nullopt;

  const std::size_t side_info = frame.has_crc ? 6 : 4;
  // main_data_begin opens the side information: 9 bits for MPEG-1, 8 for MPEG-2 and 2.5.
  frame.main_data_begin = frame.version == MpegVersion::mpeg1
                              ? (bytes[side_info] << 1) | (bytes[side_info + 1] >> 7)
                              : bytes[side_info];
  return frame;
}

std::array<std::uint8_t, 4> layer3_header_like(const Layer3Frame& like, int bitrate_index) {
  return {0xFF,
          // No CRC: the protection bit set.
          static_cast<std::uint8_t>(like.header[1] | 0x01),
          // The sample rate kept; no padding, private bit clear.
          static_cast<std::uint8_t>((bitrate_index << 4) | (like.header[2] & 0x0C)),
          // The channel mode, copyright, original and emphasis kept; no mode extension.
          static_cast<std::uint8_t>(like.header[3] & 0xCF)};
}

// Unpadded, matching the header that layer3_header_like writes.
int layer3_frame_size(const Layer3Frame& like, int bitrate_index) {
  return frame_size(like.version, bitrate_index, like.sample_rate, false);
}

}  // namespace ringlark
