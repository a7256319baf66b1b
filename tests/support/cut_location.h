#pragma once

// Where a cut's sound lies in its song: both are decoded by libmpg123 and the cut's samples, a
// few frames in, are looked up in the song's. Layer III frames lean on the frames before them,
// so a cut's first frames decode differently; a few frames on they match the song (exactly, or for
// MPEG-2 within rounding: the synthesis keeps a little state much longer).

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

// Where a cut lies on the song's clock, in milliseconds: the start of its first decoded frame and
// the end of its last.
struct CutPlace {
  double start_ms = 0.0;
  double end_ms = 0.0;
};

// `song` decoded whole frames (gapless off), `hidden` its samples before the clock's 0, `cut` the
// cut's bytes. The first cut frame from the sixth on whose sound stands exactly once in the song
// places the cut (a MPEG-2 frame's bit reservoir reaches two frames back; silence is everywhere).
// Nothing when the cut is too short or none of its frames is found once.
inline std::optional<CutPlace> locate_cut(const DecodedPcm& song, std::int64_t hidden,
                                          const ByteBuffer& cut) {
  const std::optional<DecodedPcm> decoded = decode_mp3(cut, false);
  if (!decoded || decoded->samples_per_frame != song.samples_per_frame ||
      decoded->channels != song.channels) {
    return std::nullopt;
  }
  const std::int64_t frame_samples = song.samples_per_frame * song.channels;
  const auto same_sound = [&](const float* a, const float* b) {
    for (std::int64_t i = 0; i < frame_samples; ++i) {
      if (std::fabs(a[i] - b[i]) > 1e-6f) return false;
    }
    return true;
  };
  for (std::int64_t cut_frame = 5; cut_frame < decoded->frame_count(); ++cut_frame) {
    std::vector<std::int64_t> found;
    for (std::int64_t frame = 0; frame < song.frame_count() && found.size() < 2; ++frame) {
      if (same_sound(song.frame(frame), decoded->frame(cut_frame))) found.push_back(frame);
    }
    if (found.size() != 1) continue;
    const auto first_sample =
        static_cast<double>((found.front() - cut_frame) * song.samples_per_frame - hidden);
    const auto length = static_cast<double>(decoded->frame_count() * song.samples_per_frame);
    const double ms_per_sample = 1000.0 / static_cast<double>(song.rate);
    return CutPlace{first_sample * ms_per_sample, (first_sample + length) * ms_per_sample};
  }
  return std::nullopt;
}

}  // namespace ringlark::testing_support
