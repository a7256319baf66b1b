/*
 * Checks Decoder on MP3 fixtures opened from files and from bytes: length against the encoders'
 * sample counts, sample-exact seeking, resyncing past damage, ID3 tags at both ends, frame byte
 * offsets, format changes, and rejection of input with no MPEG audio. Most cases pass the decoder
 * through scanned(), which runs scan() and yields null when it fails, so lengths and frames() are
 * the scanned ones. Reference samples come from decode_rest, which reads from the decoder's
 * current position to the end and leaves the decoder there.
 */
#include "platform/audio/decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/fixture_samples.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/pcm_format.h"
#include "support/locked_file.h"

namespace ringlark {
namespace {

using audio_test::decode_rest;
using audio_test::fixture;
using audio_test::fixture_bytes;
using audio_test::frames_in;
using audio_test::scanned;

// Counts mix frames by decoding to the end, which uses up the decoder's remaining audio.
std::int64_t decoded_frames(Decoder& decoder) {
  return static_cast<std::int64_t>(frames_in(decode_rest(decoder)));
}

TEST(Decoder, LengthIsTheEncodersSampleCount) {
  for (const fixtures::FixtureSamples& expected : fixtures::kFixtureSamples) {
    SCOPED_TRACE(expected.file);
    const auto decoder = scanned(Decoder::open_file(fixture(expected.file)));
    ASSERT_NE(decoder, nullptr);
    // For example, 110000 samples at 44100 Hz give 2494 ms after integer division.
    const std::int64_t length_ms = expected.samples * 1000 / expected.rate;
    // When the mix rate is a whole multiple of the source rate, each source sample maps to exactly
    // kMixRate / rate mix frames, so the counts must match exactly.
    if (kMixRate % expected.rate == 0) {
      EXPECT_EQ(decoder->length_frames(), expected.samples * (kMixRate / expected.rate));
      EXPECT_EQ(ms_from_frames(decoder->length_frames()), length_ms);
    } else {
      // libmpg123's fractional resampler may end a frame or two short of the ideal count.
      EXPECT_LE(std::abs(decoder->length_frames() - expected.samples * kMixRate / expected.rate), 2);
      EXPECT_LE(std::abs(ms_from_frames(decoder->length_frames()) - length_ms), 1);
    }
    // Decoding to the end must yield exactly the length that the scan reported.
    EXPECT_EQ(decoded_frames(*decoder), decoder->length_frames());
  }
}

TEST(Decoder, BytesInMemoryDecodeAsTheFileDoes) {
  // damaged.mp3 is included so the resync path must also agree between file and memory.
  for (const char* file : {"cbr_44k_stereo.mp3", "vbr_44k_stereo.mp3", "mono_22k.mp3", "damaged.mp3"}) {
    SCOPED_TRACE(file);
    const auto from_file = scanned(Decoder::open_file(fixture(file)));
    const auto from_bytes = scanned(Decoder::open_bytes(fixture_bytes(file)));
    ASSERT_NE(from_file, nullptr);
    ASSERT_NE(from_bytes, nullptr);
    EXPECT_EQ(from_bytes->length_frames(), from_file->length_frames());
    EXPECT_TRUE(audio_test::same_samples(decode_rest(*from_bytes), decode_rest(*from_file)));
  }
}

TEST(Decoder, SeekLandsOnTheExactFrame) {
  for (const char* file : {"cbr_44k_stereo.mp3", "vbr_44k_stereo.mp3", "mono_22k.mp3"}) {
    SCOPED_TRACE(file);
    const auto decoder = scanned(Decoder::open_file(fixture(file)));
    ASSERT_NE(decoder, nullptr);
    const std::vector<float> whole = decode_rest(*decoder);
    const std::int64_t length = decoder->length_frames();
    // Frame boundaries (1152), the last frame, the end, and both sides out of range.
    for (const std::int64_t target :
         {std::int64_t{0}, std::int64_t{1}, std::int64_t{1151}, std::int64_t{1152}, length / 2 + 7,
          length - 1, length, length + 1000, std::int64_t{-5}}) {
      SCOPED_TRACE(target);
      // seek() must succeed even for out-of-range targets.
      ASSERT_TRUE(decoder->seek(target));
      // The expected landing is the target clamped to [0, length]: -5 lands at 0, and length +
      // 1000 at the end, where nothing remains.
      const auto landed =
          static_cast<std::ptrdiff_t>(std::clamp<std::int64_t>(target, 0, length) * kMixChannels);
      EXPECT_TRUE(audio_test::same_samples(decode_rest(*decoder),
                                           std::vector<float>(whole.begin() + landed, whole.end())));
    }
  }
}

TEST(Decoder, ResyncsPastDamageAndEndsAtItsLength) {
  const auto intact = scanned(Decoder::open_file(fixture("cbr_44k_stereo.mp3")));
  const auto damaged = scanned(Decoder::open_file(fixture("damaged.mp3")));
  ASSERT_NE(damaged, nullptr);
  // Only the frames that the 2000 zeroed bytes and the cut tail destroyed are missing.
  EXPECT_GT(damaged->length_frames(), intact->length_frames() * 9 / 10);
  // Its Info frame counts more frames than are left. A decoder opened on it hides the delay all
  // the same (the scan's own decoder stops hiding it) and plays what the scan measured.
  const auto playing = Decoder::open_file(fixture("damaged.mp3"));
  // A decoder that was never scanned still stops at exactly the scanned length.
  EXPECT_EQ(decoded_frames(*playing), damaged->length_frames());
  EXPECT_EQ(damaged->frames()->delay_samples, 1105);
}

TEST(Decoder, OpensASongBehindA2MegabyteId3v2Tag) {
  audio_test::TempDir dir;
  // A 2 MiB tag whose payload repeats an MPEG header; both the file decoder and the memory decoder
  // must skip it whole and match the plain song's length and samples.
  const ByteBuffer tagged = audio_test::with_id3v2_tag(fixture_bytes("cbr_44k_stereo.mp3"), 2 * 1024 * 1024);
  const auto plain = scanned(Decoder::open_file(fixture("cbr_44k_stereo.mp3")));
  const std::vector<float> plain_samples = decode_rest(*plain);
  std::unique_ptr<Decoder> decoders[] = {scanned(Decoder::open_file(dir.write("tagged.mp3", tagged))),
                                         scanned(Decoder::open_bytes(tagged))};
  for (const auto& decoder : decoders) {
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->length_frames(), plain->length_frames());
    EXPECT_TRUE(audio_test::same_samples(decode_rest(*decoder), plain_samples));
  }
}

TEST(Decoder, FramesSayWhereTheSoundLiesInTheBytes) {
  struct Case {
    const char* file;
    std::int64_t sample_rate;
    std::int64_t samples_per_frame;
    std::int64_t delay_samples;  // LAME's 576 and libmpg123's 529, hidden when an Info frame counts frames
  };
  const Case cases[] = {
      {"cbr_44k_stereo.mp3", 44100, 1152, 1105}, {"vbr_44k_stereo.mp3", 44100, 1152, 1105},
      {"mono_22k.mp3", 22050, 576, 1105},        {"cbr_48k_stereo.mp3", 48000, 1152, 1105},
      {"cbr320_untagged.mp3", 44100, 1152, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const ByteBuffer bytes = fixture_bytes(c.file);
    const auto decoder = scanned(Decoder::open_bytes(bytes));
    ASSERT_NE(decoder, nullptr);
    ASSERT_NE(decoder->frames(), nullptr);
    const SongFrames& frames = *decoder->frames();
    EXPECT_EQ(frames.sample_rate, c.sample_rate);
    EXPECT_EQ(frames.samples_per_frame, c.samples_per_frame);
    EXPECT_EQ(frames.delay_samples, c.delay_samples);
    // The Info frame is no sound; a file of nothing but frames ends with the last one.
    EXPECT_EQ(frames.offsets.front() == 0, c.delay_samples == 0);
    // Offsets bound the frames, so the last one is the end of the file and there is one more
    // offset than frames.
    EXPECT_EQ(frames.offsets.back(), static_cast<std::int64_t>(bytes.size()));
    EXPECT_TRUE(std::is_sorted(frames.offsets.begin(), frames.offsets.end()));
    // The frames hold the whole song that the player hears.
    const auto frame_count = static_cast<std::int64_t>(frames.offsets.size()) - 1;
    // Converts the length in mix frames back to source samples; the frames, minus the hidden
    // delay, must cover at least that many.
    EXPECT_GE(frame_count * c.samples_per_frame - c.delay_samples,
              decoder->length_frames() * c.sample_rate / kMixRate);
  }
}

TEST(Decoder, FramesLeaveTagsAtBothEndsOut) {
  const ByteBuffer plain = fixture_bytes("cbr_44k_stereo.mp3");
  // Adds 100000 bytes of ID3v2 in front, then a 128-byte block starting "TAG" at the end, the size
  // of an ID3v1 tag.
  ByteBuffer tagged = audio_test::with_id3v2_tag(plain, 100'000);
  const ByteBuffer id3v1 = audio_test::random_bytes(128);
  tagged.insert(tagged.end(), {'T', 'A', 'G'});
  tagged.insert(tagged.end(), id3v1.begin() + 3, id3v1.end());
  const auto plain_decoder = scanned(Decoder::open_bytes(plain));
  const auto tagged_decoder = scanned(Decoder::open_bytes(tagged));
  ASSERT_NE(plain_decoder->frames(), nullptr);
  ASSERT_NE(tagged_decoder->frames(), nullptr);
  std::vector<std::int64_t> shifted = plain_decoder->frames()->offsets;
  for (std::int64_t& offset : shifted) offset += 100'000;
  // Every offset moves by exactly the front tag's size, and the last one stays at the audio's end
  // rather than the file's end.
  EXPECT_EQ(tagged_decoder->frames()->offsets, shifted);
}

TEST(Decoder, TellsWhenTheFramesChangeFormatOnTheWay) {
  struct Case {
    const char* name;
    ByteBuffer bytes;
    bool formats_change;
  };
  const Case cases[] = {
      {"one song", fixture_bytes("cbr_44k_stereo.mp3"), false},
      // The first Info frame counts only the first song's frames: libmpg123 flags the stream, but
      // its format stays.
      {"two songs of one format", audio_test::joined({"cbr_44k_stereo.mp3", "cbr_44k_stereo.mp3"}), false},
      {"44.1 kHz stereo, then 22.05 kHz mono", audio_test::joined({"cbr320_untagged.mp3", "mono_22k.mp3"}),
       true},
      {"44.1 kHz, then 48 kHz", audio_test::joined({"cbr320_untagged.mp3", "cbr_48k_stereo.mp3"}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decoder = Decoder::open_bytes(c.bytes);
    ASSERT_NE(decoder, nullptr);
    ASSERT_TRUE(decoder->scan());
    EXPECT_EQ(decoder->formats_change(), c.formats_change);
    // frames() and index() are both null exactly when the format changes, since offsets on one
    // time scale fit only one format.
    EXPECT_EQ(decoder->frames() == nullptr, c.formats_change) << "one time scale fits one format only";
    EXPECT_EQ(decoder->index() == nullptr, c.formats_change);
  }
}

// Each case builds its path inside one shared temporary directory.
struct BadInput {
  const char* name;
  std::function<std::string(const audio_test::TempDir&)> make_path;
};

TEST(Decoder, RejectsFilesWithoutMpegAudio) {
  const BadInput cases[] = {
      {"a WAV file named .mp3", [](const auto&) { return fixture("wav_named.mp3"); }},
      {"random bytes",
       [](const auto& dir) { return dir.write("random.mp3", audio_test::random_bytes(256 * 1024)); }},
      {"an empty file", [](const auto& dir) { return dir.write("empty.mp3", ByteBuffer{}); }},
      // The LAME tag frame alone: a header and no audio.
      {"a file cut inside its first frame",
       [](const auto& dir) {
         ByteBuffer bytes = fixture_bytes("cbr_44k_stereo.mp3");
         bytes.resize(300);
         return dir.write("cut.mp3", bytes);
       }},
      {"a folder",
       [](const auto& dir) {
         std::filesystem::create_directory(dir.path("folder.mp3"));
         return dir.path("folder.mp3");
       }},
      {"a missing file", [](const auto& dir) { return dir.path("missing.mp3"); }},
      {"the empty path", [](const auto&) { return std::string(); }},
  };
  audio_test::TempDir dir;
  for (const BadInput& input : cases) {
    SCOPED_TRACE(input.name);
    // open_file itself returns null, rather than returning a decoder that fails later.
    EXPECT_EQ(Decoder::open_file(input.make_path(dir)), nullptr);
  }
}

TEST(Decoder, RejectsBytesWithoutMpegAudio) {
  ByteBuffer cut = fixture_bytes("cbr_44k_stereo.mp3");
  cut.resize(300);
  for (const ByteBuffer& bytes :
       {fixture_bytes("wav_named.mp3"), audio_test::random_bytes(256 * 1024), ByteBuffer{}, cut}) {
    // The same contents are rejected in memory; folders, missing paths and the empty path have no
    // in-memory form.
    EXPECT_EQ(Decoder::open_bytes(bytes), nullptr);
  }
}

TEST(Decoder, RejectsAnUnreadableFile) {
  audio_test::TempDir dir;
  const std::string path = dir.write("locked.mp3", fixture_bytes("cbr_44k_stereo.mp3"));
  // LockedFile keeps the file held so that opening it for reading fails.
  const testing_support::LockedFile locked_file(path);
  EXPECT_EQ(Decoder::open_file(path), nullptr);
}

}  // namespace
}  // namespace ringlark
