#pragma once

// MP3 bytes decoded by libmpg123 through its own feed, as a reference that shares nothing with the
// program's decoder: gapless as the players hear a song, or every frame whole.

#include <mpg123.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "core/byte_buffer.h"

namespace ringlark::testing_support {

// Interleaved float samples at the stream's own rate and channel count.
struct DecodedPcm {
  long rate = 0;
  int channels = 0;
  std::int64_t samples_per_frame = 0;
  std::vector<float> samples;

  std::int64_t frame_count() const {
    return static_cast<std::int64_t>(samples.size()) / (samples_per_frame * channels);
  }
  const float* frame(std::int64_t index) const {
    return samples.data() + index * samples_per_frame * channels;
  }
};

// `gapless`: trimmed as the player hears the stream; otherwise every frame whole, so that frame
// n of the stream is frame n of the samples. Nothing when libmpg123 finds no audio.
inline std::optional<DecodedPcm> decode_mp3(const ByteBuffer& bytes, bool gapless) {
  mpg123_init();
  mpg123_handle* handle = mpg123_new(nullptr, nullptr);
  if (handle == nullptr) return std::nullopt;
  mpg123_param(handle, gapless ? MPG123_ADD_FLAGS : MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0.0);
  mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_QUIET, 0.0);
  DecodedPcm pcm;
  if (mpg123_open_feed(handle) == MPG123_OK && mpg123_feed(handle, bytes.data(), bytes.size()) == MPG123_OK) {
    std::vector<unsigned char> block(1 << 16);
    for (;;) {
      std::size_t done = 0;
      const int result = mpg123_read(handle, block.data(), block.size(), &done);
      // What comes with a new format is the end of the old one.
      const std::size_t old_size = pcm.samples.size();
      pcm.samples.resize(old_size + done / sizeof(float));
      if (done > 0)
        std::memcpy(pcm.samples.data() + old_size, block.data(), done / sizeof(float) * sizeof(float));
      if (result == MPG123_NEW_FORMAT) {
        // Samples of another format cannot follow these: junk in the tags at a file's end that
        // passes for a frame decodes as one. Decoding stops there.
        if (pcm.rate != 0) break;
        int encoding = 0;
        mpg123_getformat(handle, &pcm.rate, &pcm.channels, &encoding);
        pcm.samples_per_frame = mpg123_spf(handle);
      }
      if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
    }
  }
  mpg123_delete(handle);
  if (pcm.rate == 0 || pcm.samples.empty()) return std::nullopt;
  return pcm;
}

// The samples per channel that the player hides at the start of `raw` (the whole frames) to
// give `heard` (gapless): where heard's first frame of samples begins in raw.
inline std::optional<std::int64_t> hidden_samples(const DecodedPcm& raw, const DecodedPcm& heard) {
  const auto window = static_cast<std::size_t>(raw.samples_per_frame * raw.channels);
  if (heard.samples.size() < window) return std::nullopt;
  for (std::int64_t skip = 0; skip < 4 * raw.samples_per_frame; ++skip) {
    const std::size_t first = static_cast<std::size_t>(skip * raw.channels);
    if (first + window > raw.samples.size()) break;
    if (std::memcmp(raw.samples.data() + first, heard.samples.data(), window * sizeof(float)) == 0)
      return skip;
  }
  return std::nullopt;
}

}  // namespace ringlark::testing_support
