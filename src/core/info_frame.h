#pragma once

// The Info frame that opens an MP3 file: a Layer III frame that decoders skip (or decode as
// silence), holding the file's frame and byte counts, a table of contents for seeking and LAME's
// extension, whose encoder delay and padding tell gapless decoders which samples to drop at the
// start and the end. "Xing" names it in a file whose frames differ in bitrate, "Info" in one
// whose frames all share theirs.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/byte_buffer.h"

namespace ringlark {

// What a song's own LAME extension says of its encoding, which the frames of a cut keep.
struct EncoderTag {
  std::array<std::uint8_t, 9> encoder{};  // "LAME3.100", "Lavc59.37", ...
  std::optional<std::uint32_t> quality;   // the Xing quality field, when present
  std::uint8_t revision_and_vbr_method = 0;
  std::uint8_t lowpass = 0;
  std::uint8_t flags_and_ath_type = 0;
  std::uint8_t bitrate = 0;  // ABR's target or VBR's minimum
  std::uint8_t misc = 0;     // noise shaping, stereo mode, unwise settings, source rate
  std::array<std::uint8_t, 2> preset_and_surround{};
  int delay = 0;    // encoder delay: samples before the song's first
  int padding = 0;  // samples after its last
};

// What a song's Info frame says.
struct InfoTag {
  std::optional<std::uint32_t> frames;  // the frames that follow it, when it counts them
  std::optional<EncoderTag> encoder_tag;
};

// The Info frame that ends exactly where `bytes` end (the bytes of a song up to its first frame
// of sound), if one is there. Any bytes give an answer; nothing is read outside them.
std::optional<InfoTag> read_info_tag(std::span<const std::uint8_t> bytes);

// The Info frame for `audio`, Layer III frames back to back that are to follow it, whose first
// frame gives the format. `delay` and `padding` (0 to 4095) are the samples that gapless decoders
// drop after their own decoder delay at the start and before it at the end. Without an encoder
// tag the encoder reads "LAME" (see the .cpp). Empty when `audio` is not such frames or the
// delay or padding does not fit.
ByteBuffer info_frame(std::span<const std::uint8_t> audio, int delay, int padding,
                      const std::optional<EncoderTag>& encoder_tag);

}  // namespace ringlark
