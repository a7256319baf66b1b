#pragma once

// Where a song's sound lies in its file: its MPEG frames, as the decoder found them. Tags
// (ID3v2 with its pictures, ID3v1, APEv2, Lyrics3) and an Info frame lie outside the frames,
// so they take no time.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/info_frame.h"

namespace ringlark {

struct SongFrames {
  // The byte at which each audio frame begins, ascending, then the byte just past the last one.
  std::vector<std::int64_t> offsets;
  std::int64_t sample_rate = 0;  // per channel, as encoded
  std::int64_t samples_per_frame = 0;
  // What the player hides of the first frames (encoder and decoder delay): its clock starts this
  // many samples into the frames.
  std::int64_t delay_samples = 0;
  // What the song's Info frame tells of its encoding, when it has LAME's extension.
  std::optional<EncoderTag> encoder_tag;
};

// The byte of the file at which `position_ms` of the song's sound lies: inside the frame that
// holds that sample (the delay added back), as far into the frame's bytes as the sample lies
// into its sound. A position past the last frame's sound gives the end of the last frame.
// Nothing (nullopt) for a negative or non-finite position and for a table without a frame, a
// rate or a frame length: there the frames cannot say where the sound is.
std::optional<double> byte_of_sound(const SongFrames& frames, double position_ms);

}  // namespace ringlark
