// The audio engine against a 100-minute 320 kb/s song: how long from open until the length is
// known and until the first audio, how much CPU a minute of playback takes, and how long the
// song's loudness envelope takes.
//   build/bench/bench/audio_bench
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/file_read.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/decoder.h"
#include "platform/audio/loudness_meter.h"
#include "platform/audio/pcm_format.h"
#include "platform/audio/voice.h"

namespace ringlark {
namespace {

constexpr std::int64_t kSongSeconds = 100 * 60;
constexpr std::size_t kMinuteFrames = 60 * kMixRate;

// Made once per run by repeating the frames of an untagged 320 kb/s fixture, which concatenate
// into a valid stream: encoding 100 minutes would take longer than the measurements.
const std::string& long_song() {
  static const std::string path = [] {
    const ByteBuffer second =
        read_whole_file(std::string(RINGLARK_FIXTURES_DIR) + "/cbr320_untagged.mp3").value();
    const auto decoder = Decoder::open_bytes(second);
    decoder->scan();
    const std::int64_t copies = kSongSeconds * kMixRate / decoder->length_frames() + 1;
    const auto file = std::filesystem::temp_directory_path() / "ringlark_bench_100_minutes.mp3";
    std::ofstream out(file, std::ios::binary);
    for (std::int64_t i = 0; i < copies; ++i) {
      out.write(reinterpret_cast<const char*>(second.data()), static_cast<std::streamsize>(second.size()));
    }
    return file.string();
  }();
  return path;
}

// What the song player's second reader does after Play: the exact length and every frame.
void OpenToLength(benchmark::State& state) {
  const std::string& song = long_song();  // made outside the timed loop
  std::int64_t length = 0;
  for (auto _ : state) {
    const auto decoder = Decoder::open_file(song);
    decoder->scan();
    length = decoder->length_frames();
  }
  state.counters["song_minutes"] = static_cast<double>(length) / kMixRate / 60.0;
}
BENCHMARK(OpenToLength)->Unit(benchmark::kMillisecond);

// What stands between Play and the first sound: the first reader opens the song and decodes the
// first block that the mixer takes.
void OpenToFirstAudio(benchmark::State& state) {
  const std::string& song = long_song();
  std::vector<float> block(Mixer::kBlockFrames * kMixChannels);
  for (auto _ : state) {
    const auto decoder = Decoder::open_file(song);
    benchmark::DoNotOptimize(decoder->read(block.data(), Mixer::kBlockFrames));
  }
}
BENCHMARK(OpenToFirstAudio)->Unit(benchmark::kMillisecond);

void DecodeOneMinute(benchmark::State& state) {
  const auto decoder = Decoder::open_file(long_song());
  std::vector<float> block(Mixer::kBlockFrames * kMixChannels);
  for (auto _ : state) {
    decoder->seek(0);
    for (std::size_t done = 0; done < kMinuteFrames; done += Mixer::kBlockFrames) {
      benchmark::DoNotOptimize(decoder->read(block.data(), Mixer::kBlockFrames));
    }
  }
}
BENCHMARK(DecodeOneMinute)->Unit(benchmark::kMillisecond);

// Decoding, mixing and the position bookkeeping: what the audio thread does per minute.
void PlayOneMinute(benchmark::State& state) {
  AudioEngine engine(pumped_output);
  auto voice = std::make_shared<Voice>(Decoder::open_file(long_song()), 1);
  engine.add(voice);
  for (auto _ : state) {
    voice->play_from(0);
    for (std::size_t done = 0; done < kMinuteFrames; done += Mixer::kBlockFrames) {
      benchmark::DoNotOptimize(engine.pump(Mixer::kBlockFrames));
    }
  }
}
BENCHMARK(PlayOneMinute)->Unit(benchmark::kMillisecond);

// The loudness envelope of the whole song, as the player's loudness thread measures it.
void LoudnessOfTheSong(benchmark::State& state) {
  const std::string& song = long_song();
  std::size_t peaks = 0;
  for (auto _ : state) {
    const auto meter = LoudnessMeter::open_file(song);
    peaks = 0;
    while (const std::size_t piece = meter->measure_next(60'000).size()) peaks += piece;
  }
  state.counters["peaks"] = static_cast<double>(peaks);
}
BENCHMARK(LoudnessOfTheSong)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ringlark
