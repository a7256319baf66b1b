#pragma once

// MPEG audio Layer III frames read from their bytes: what the header says and where the frame's
// main data begins, which the clean cut needs and libmpg123 does not tell.
//
// read_layer3_frame(bytes) reads the frame that begins at bytes[0]. It gives nothing unless the
// bytes begin with a valid Layer III header (sync word, MPEG-1, -2 or -2.5, a bitrate index of 1
// to 14: free format is not read, a sample rate index of 0 to 2) and hold the whole frame, CRC
// and side information included; bytes after the frame are ignored. It never reads past the
// span, whatever the bytes hold.
//
// A frame's main data need not lie in the frame itself: main_data_begin counts the bytes it
// takes from the main data areas of the frames before it (the bit reservoir; at most 511 bytes
// for MPEG-1, 255 for MPEG-2 and 2.5). Its own area is what follows the header, the CRC and the
// side information.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace ringlark {

enum class MpegVersion { mpeg1, mpeg2, mpeg25 };

// The largest Layer III frame: 320 kb/s at 32 kHz, or 160 kb/s at 8 kHz, padded.
inline constexpr std::size_t kLargestLayer3Frame = 1441;

struct Layer3Frame {
  std::array<std::uint8_t, 4> header{};
  MpegVersion version = MpegVersion::mpeg1;
  int bitrate_index = 0;  // 1 to 14
  int sample_rate = 0;
  int channels = 0;
  bool has_crc = false;  // two bytes of CRC follow the header
  int size = 0;          // the whole frame, header included
  int main_data_begin = 0;

  int samples() const { return version == MpegVersion::mpeg1 ? 1152 : 576; }
  int side_info_size() const;
  // The bytes of the frame's own main data area.
  int main_data_offset() const { return 4 + (has_crc ? 2 : 0) + side_info_size(); }
  int main_data_size() const { return size - main_data_offset(); }
};

std::optional<Layer3Frame> read_layer3_frame(std::span<const std::uint8_t> bytes);

// The header of a frame of `like`'s version, sample rate, channel mode and flags, at another
// bitrate index (1 to 14), without padding and without a CRC; and that frame's size.
std::array<std::uint8_t, 4> layer3_header_like(const Layer3Frame& like, int bitrate_index);
int layer3_frame_size(const Layer3Frame& like, int bitrate_index);

}  // namespace ringlark
