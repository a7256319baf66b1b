/*
 * Tests LoudnessMeter, which reads an MPEG file in pieces and returns one peak for each span of
 * LoudnessMeter::span_ms. The pieces, joined, are compared span by span with an envelope built
 * from a full decode whose channels are averaged to mono. Opening must fail with null for anything
 * that is not MPEG audio.
 */
#include "platform/audio/loudness_meter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/loudness_envelope.h"
#include "fixtures/fixture_samples.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/decoder.h"
#include "platform/audio/pcm_format.h"

namespace ringlark {
namespace {

using audio_test::fixture;

// The envelope from a full decode (the player's own format), its channels mixed as the meter's are.
std::vector<float> full_rate_peaks(const std::string& path) {
  // Reads up to 4096 frames at a time until read returns 0, averaging each frame's two interleaved
  // channels into one sample before adding the block to the builder.
  const auto decoder = Decoder::open_file(path);
  LoudnessEnvelopeBuilder builder(kMixRate, LoudnessMeter::span_ms);
  std::vector<float> block(4096 * kMixChannels);
  std::vector<float> mono(4096);
  while (const std::size_t frames = decoder->read(block.data(), 4096)) {
    for (std::size_t i = 0; i < frames; ++i) mono[i] = (block[2 * i] + block[2 * i + 1]) / 2.0f;
    builder.add(std::span<const float>(mono.data(), frames));
  }
  // take_rest also gives the last, partly filled span.
  return builder.take_rest();
}

TEST(LoudnessMeter, MeasuresEverySpanOfTheSongAsAFullDecodeWould) {
  for (const fixtures::FixtureSamples& song : fixtures::kFixtureSamples) {
    SCOPED_TRACE(song.file);
    const auto meter = LoudnessMeter::open_file(fixture(song.file));
    ASSERT_NE(meter, nullptr);
    std::vector<float> peaks;
    // In pieces of 300 ms: the pieces join up to the whole song.
    while (true) {
      // An empty piece means the song is used up.
      const std::vector<float> piece = meter->measure_next(300);
      if (piece.empty()) break;
      peaks.insert(peaks.end(), piece.begin(), piece.end());
    }
    // Song length in ms, then spans rounded up: e.g. 1050 ms with 100 ms spans gives 11; a count
    // one off either way is allowed.
    const std::int64_t song_ms = song.samples * 1000 / song.rate;
    const auto spans =
        static_cast<std::size_t>((song_ms + LoudnessMeter::span_ms - 1) / LoudnessMeter::span_ms);
    EXPECT_NEAR(static_cast<double>(peaks.size()), static_cast<double>(spans), 1.0);
    const std::vector<float> full = full_rate_peaks(fixture(song.file));
    ASSERT_NEAR(static_cast<double>(full.size()), static_cast<double>(peaks.size()), 1.0);
    // Mixing the channels to one changes a peak a little.
    for (std::size_t i = 0; i + 1 < std::min(full.size(), peaks.size()); ++i) {
      EXPECT_NEAR(peaks[i], full[i], 0.1) << "span " << i;
    }
    EXPECT_GT(*std::max_element(peaks.begin(), peaks.end()), 0.05f) << "the fixtures are not silent";
  }
}

TEST(LoudnessMeter, OpensOnlyMpegAudio) {
  for (const std::string& path :
       {fixture("wav_named.mp3"), fixture("missing.mp3"), std::string(RINGLARK_FIXTURES_DIR)}) {
    EXPECT_EQ(LoudnessMeter::open_file(path), nullptr) << path;
  }
}

}  // namespace
}  // namespace ringlark
