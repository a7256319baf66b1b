// Random and damaged input for everything that reads a song's bytes to cut a ringtone: the frame
// reader, the Info frame reader, the ringtone builder and the trailing tag finder. Each must give an
// answer that keeps its contract, whatever the bytes; under the sanitizers (scripts/test.sh asan)
// any read outside the bytes fails the run. The seed is fixed, so a failure repeats.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "core/info_frame.h"
#include "core/made_frames.h"
#include "core/mpeg_frame.h"
#include "core/ringtone.h"
#include "core/trailing_tags.h"

namespace ringlark {
namespace {

using Random = std::mt19937_64;

int uniform(Random& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

ByteBuffer random_bytes(Random& random, std::size_t size) {
  ByteBuffer bytes(size);
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(uniform(random, 0, 255));
  return bytes;
}

// Flips a few bytes, now and then to bytes that look like the start of a header.
void damage(Random& random, ByteBuffer& bytes) {
  if (bytes.empty()) return;
  for (int flips = uniform(random, 0, 4); flips > 0; --flips) {
    const auto at = static_cast<std::size_t>(uniform(random, 0, static_cast<int>(bytes.size()) - 1));
    bytes[at] = uniform(random, 0, 3) == 0 ? 0xFF : static_cast<std::uint8_t>(uniform(random, 0, 255));
  }
}

// A valid Layer III header: any version, bitrate, rate, channel mode, CRC or not, padding or not.
std::array<std::uint8_t, 4> random_header(Random& random) {
  const int versions[] = {0, 2, 3};
  return {
      0xFF,
      static_cast<std::uint8_t>(0xE0 | versions[uniform(random, 0, 2)] << 3 | 1 << 1 | uniform(random, 0, 1)),
      static_cast<std::uint8_t>(uniform(random, 1, 14) << 4 | uniform(random, 0, 2) << 2 |
                                uniform(random, 0, 3)),
      static_cast<std::uint8_t>(uniform(random, 0, 255))};
}

// The frame for a header, with a random main_data_begin within the standard's limit.
ByteBuffer random_frame(Random& random, const std::array<std::uint8_t, 4>& header) {
  ByteBuffer sized(4096, 0);
  std::copy(header.begin(), header.end(), sized.begin());
  const std::optional<Layer3Frame> frame = read_layer3_frame(sized);
  const bool mpeg1 = frame->version == MpegVersion::mpeg1;
  return testing_support::made_frame(
      {header, static_cast<std::size_t>(frame->size), static_cast<std::size_t>(frame->side_info_size()),
       uniform(random, 0, mpeg1 ? 511 : 255), static_cast<std::uint8_t>(uniform(random, 0, 255))});
}

TEST(FrameReadingFuzz, TheFrameReaderKeepsItsContract) {
  Random random(17);
  for (int round = 0; round < 200'000; ++round) {
    ByteBuffer bytes = uniform(random, 0, 1) == 0
                           ? random_bytes(random, static_cast<std::size_t>(uniform(random, 0, 64)))
                           : random_frame(random, random_header(random));
    damage(random, bytes);
    bytes.resize(std::min(bytes.size(), static_cast<std::size_t>(uniform(random, 0, 2000))));
    const std::optional<Layer3Frame> frame = read_layer3_frame(bytes);
    if (!frame) continue;
    ASSERT_LE(static_cast<std::size_t>(frame->size), bytes.size());
    ASSERT_GE(frame->main_data_size(), 0);
    ASSERT_LE(frame->main_data_begin, frame->version == MpegVersion::mpeg1 ? 511 : 255);
    ASSERT_TRUE(frame->channels == 1 || frame->channels == 2);
    ASSERT_TRUE(frame->samples() == 576 || frame->samples() == 1152);
  }
}

TEST(FrameReadingFuzz, TheInfoTagReaderKeepsItsContract) {
  Random random(18);
  for (int round = 0; round < 20'000; ++round) {
    const auto header = random_header(random);
    ByteBuffer audio;
    for (int frames = uniform(random, 1, 5); frames > 0; --frames) {
      const ByteBuffer frame = random_frame(random, header);
      audio.insert(audio.end(), frame.begin(), frame.end());
    }
    ByteBuffer bytes = random_bytes(random, static_cast<std::size_t>(uniform(random, 0, 300)));
    const ByteBuffer info =
        info_frame(audio, uniform(random, 0, 4095), uniform(random, 0, 4095), std::nullopt);
    bytes.insert(bytes.end(), info.begin(), info.end());
    damage(random, bytes);
    bytes.resize(bytes.size() - std::min(bytes.size(), static_cast<std::size_t>(uniform(random, 0, 3))));
    const std::optional<InfoTag> tag = read_info_tag(bytes);
    if (!tag || !tag->encoder_tag) continue;
    ASSERT_LE(tag->encoder_tag->delay, 4095);
    ASSERT_LE(tag->encoder_tag->padding, 4095);
  }
}

// A ringtone that the builder gives is Layer III frames back to back, an Info frame first that
// counts the others, and ends with the song's frame that holds the end mark.
void expect_sound_ringtone(const ByteBuffer& ringtone, const ByteBuffer& last_song_frame) {
  std::size_t at = 0;
  std::uint32_t frames = 0;
  std::size_t info_size = 0;
  while (at < ringtone.size()) {
    const std::optional<Layer3Frame> frame = read_layer3_frame(std::span(ringtone).subspan(at));
    ASSERT_TRUE(frame) << "a frame at byte " << at;
    if (at == 0) info_size = static_cast<std::size_t>(frame->size);
    at += static_cast<std::size_t>(frame->size);
    ++frames;
  }
  const std::optional<InfoTag> tag = read_info_tag(std::span(ringtone).first(info_size));
  ASSERT_TRUE(tag && tag->frames);
  EXPECT_EQ(*tag->frames, frames - 1);
  ASSERT_GE(ringtone.size(), last_song_frame.size());
  EXPECT_TRUE(std::equal(last_song_frame.rbegin(), last_song_frame.rend(), ringtone.rbegin()));
}

TEST(FrameReadingFuzz, TheRingtoneBuilderMakesFramesOrNothing) {
  Random random(19);
  for (int round = 0; round < 10'000; ++round) {
    const auto header = random_header(random);
    SongFrames frames;
    ByteBuffer song = random_bytes(random, static_cast<std::size_t>(uniform(random, 0, 50)));
    const int count = uniform(random, 1, 40);
    for (int i = 0; i < count; ++i) {
      frames.offsets.push_back(static_cast<std::int64_t>(song.size()));
      const ByteBuffer frame =
          random_frame(random, uniform(random, 0, 9) == 0 ? random_header(random) : header);
      song.insert(song.end(), frame.begin(), frame.end());
    }
    frames.offsets.push_back(static_cast<std::int64_t>(song.size()));
    const ByteBuffer intact = song;
    if (uniform(random, 0, 1) == 0) damage(random, song);
    const bool table_moved = uniform(random, 0, 4) == 0;
    if (table_moved) {
      // A table that no longer fits the bytes.
      frames.offsets[static_cast<std::size_t>(uniform(random, 0, count))] += uniform(random, -3, 3);
      std::sort(frames.offsets.begin(), frames.offsets.end());
    }
    ByteBuffer probe(4096, 0);
    std::copy(header.begin(), header.end(), probe.begin());
    frames.samples_per_frame = read_layer3_frame(probe)->samples();
    frames.sample_rate = 44'100;
    frames.delay_samples = uniform(random, 0, 2000);
    const std::int64_t samples = count * frames.samples_per_frame;
    const std::int64_t start = uniform(random, -10, static_cast<int>(samples));
    const std::int64_t end = start + uniform(random, -10, static_cast<int>(samples));

    const std::optional<ByteRange> source = ringtone_source(frames, start, end);
    if (!source) continue;
    // Within the table, which may lie about the file.
    ASSERT_LE(frames.offsets.front(), source->first);
    ASSERT_LE(source->first, source->end);
    ASSERT_LE(source->end, frames.offsets.back());
    const auto within = [&](std::int64_t at) {
      return song.begin() + std::clamp<std::int64_t>(at, 0, std::ssize(song));
    };
    const std::int64_t cut_short = uniform(random, 0, 3) == 0 ? uniform(random, 0, 50) : 0;
    const ByteBuffer bytes(within(source->first), within(std::max(source->first, source->end - cut_short)));
    const std::optional<ByteBuffer> ringtone =
        build_ringtone(frames, start, end, testing_support::with_headroom(bytes, kRingtoneHeadroom));
    if (!ringtone || song != intact || table_moved || cut_short != 0) continue;
    // Undamaged bytes where the table says: it ends with the frame that holds the end mark.
    const std::int64_t last_sample = std::min(end + frames.delay_samples, samples) - 1;
    const auto last = static_cast<std::size_t>(last_sample / frames.samples_per_frame);
    const ByteBuffer last_frame(song.begin() + frames.offsets[last], song.begin() + frames.offsets[last + 1]);
    expect_sound_ringtone(*ringtone, last_frame);
  }
}

TEST(FrameReadingFuzz, TheTagFinderEndsTheAudioWithinTheFile) {
  Random random(20);
  const std::string markers[] = {"TAG", "APETAGEX", "LYRICS200", "LYRICSEND", "LYRICSBEGIN", "3DI", "ID3"};
  for (int round = 0; round < 20'000; ++round) {
    ByteBuffer file = random_bytes(random, static_cast<std::size_t>(uniform(random, 0, 600)));
    for (int marks = uniform(random, 0, 6); marks > 0 && !file.empty(); --marks) {
      const std::string& marker = markers[uniform(random, 0, 6)];
      const auto at = static_cast<std::size_t>(uniform(random, 0, static_cast<int>(file.size()) - 1));
      std::copy_n(marker.begin(), std::min(marker.size(), file.size() - at),
                  file.begin() + static_cast<std::ptrdiff_t>(at));
    }
    const std::int64_t end =
        end_of_audio(static_cast<std::int64_t>(file.size()), [&](std::int64_t offset, std::size_t count) {
          EXPECT_GE(offset, 0);
          const auto from = static_cast<std::size_t>(
              std::clamp<std::int64_t>(offset, 0, static_cast<std::int64_t>(file.size())));
          return ByteBuffer(file.begin() + static_cast<std::ptrdiff_t>(from),
                            file.begin() + static_cast<std::ptrdiff_t>(std::min(file.size(), from + count)));
        });
    ASSERT_GE(end, 0);
    ASSERT_LE(end, static_cast<std::int64_t>(file.size()));
  }
}

}  // namespace
}  // namespace ringlark
