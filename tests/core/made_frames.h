#pragma once

// Layer III frames made up for tests: a header, side information that sets only main_data_begin,
// and a main data area filled with one byte value, so that a test can tell which frame's bytes
// end up where. Sizes are given, as the standard's tables set them for the header.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/byte_buffer.h"
#include "core/song_frames.h"

namespace ringlark::testing_support {

struct MadeFrame {
  std::array<std::uint8_t, 4> header;
  std::size_t size;
  std::size_t side_info_size;  // 32 or 17 for MPEG-1, 17 or 9 for MPEG-2 and 2.5
  int main_data_begin;
  std::uint8_t fill;
};

inline ByteBuffer made_frame(const MadeFrame& frame) {
  ByteBuffer bytes(frame.size, frame.fill);
  std::copy(frame.header.begin(), frame.header.end(), bytes.begin());
  const bool crc = (frame.header[1] & 1) == 0;
  const std::size_t side_info = crc ? 6 : 4;
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(4), (crc ? 2 : 0) + frame.side_info_size, 0);
  const bool mpeg1 = (frame.header[1] & 0x18) == 0x18;
  if (mpeg1) {
    bytes[side_info] = static_cast<std::uint8_t>(frame.main_data_begin >> 1);
    bytes[side_info + 1] = static_cast<std::uint8_t>((frame.main_data_begin & 1) << 7);
  } else {
    bytes[side_info] = static_cast<std::uint8_t>(frame.main_data_begin);
  }
  return bytes;
}

// MPEG-1 Layer III, 48 kHz stereo, no CRC: at 32 kb/s 96 bytes, 60 of them main data.
inline constexpr std::array<std::uint8_t, 4> kMpeg1At32k{0xFF, 0xFB, 0x14, 0x00};
// MPEG-2 Layer III, 22.05 kHz mono, no CRC: at 32 kb/s 104 bytes, 91 of them main data.
inline constexpr std::array<std::uint8_t, 4> kMpeg2At32k{0xFF, 0xF3, 0x40, 0xC0};

// A song of frames back to back after `lead` bytes of tag; frame i's area holds the byte i.
struct MadeSong {
  ByteBuffer bytes;
  SongFrames frames;
};

inline MadeSong made_song(const std::array<std::uint8_t, 4>& header, std::size_t size,
                          std::size_t side_info_size, const std::vector<int>& main_data_begins,
                          std::size_t lead = 10) {
  MadeSong song;
  song.bytes.assign(lead, 'T');
  const bool mpeg1 = (header[1] & 0x18) == 0x18;
  song.frames.sample_rate = mpeg1 ? 48'000 : 22'050;
  song.frames.samples_per_frame = mpeg1 ? 1152 : 576;
  for (std::size_t i = 0; i < main_data_begins.size(); ++i) {
    song.frames.offsets.push_back(static_cast<std::int64_t>(song.bytes.size()));
    const ByteBuffer frame =
        made_frame({header, size, side_info_size, main_data_begins[i], static_cast<std::uint8_t>(i)});
    song.bytes.insert(song.bytes.end(), frame.begin(), frame.end());
  }
  song.frames.offsets.push_back(static_cast<std::int64_t>(song.bytes.size()));
  return song;
}

// `bytes` behind the room that the ringtone is built in.
inline ByteBuffer with_headroom(const ByteBuffer& bytes, std::size_t room) {
  // Sized once and copied into: GCC 12 misreads the bounds of an insert after the room (a false
  // -Warray-bounds in the MinGW build).
  ByteBuffer buffer(room + bytes.size(), 0);
  std::copy(bytes.begin(), bytes.end(), buffer.begin() + static_cast<std::ptrdiff_t>(room));
  return buffer;
}

}  // namespace ringlark::testing_support
