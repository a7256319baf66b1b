// Set end on a long song: the clean cut reads only the frames between the marks (and the few before
// them that it needs), so its time depends on the segment, not on the song. Next to it, reading
// the same bytes as a raw slice: what building the file costs on top of reading them. The song is
// named by RINGLARK_BENCH_SONG (bench/run.sh makes a 300 MB one); the counters give the byte range,
// so that other tools can copy the same bytes. Every iteration cuts into freshly mapped memory, as
// a Set end in the program does.
//   RINGLARK_BENCH_SONG=song.mp3 build/bench/bench/set_end_bench
#include <benchmark/benchmark.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/file_read.h"
#include "core/marks.h"
#include "core/program_state.h"
#include "core/ringtone.h"
#include "platform/audio/decoder.h"
#include "platform/audio/pcm_format.h"

namespace ringlark {
namespace {

constexpr std::int32_t kStartMs = 60 * 60 * 1000;
constexpr std::int32_t kEndMs = kStartMs + 30 * 1000;

// glibc raises its mmap threshold once a large block is freed, so from the second iteration on
// the cut would reuse pages that are already faulted in. A fixed threshold (glibc's default)
// keeps the cut's megabytes in fresh pages each time, as the program's first cut is.
void keep_large_blocks_fresh() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

// The song's frames and length as Play finds them, with the marks set; false when it cannot.
bool marked_song(benchmark::State& state, ProgramState& program, std::int32_t& length) {
  const char* song = std::getenv("RINGLARK_BENCH_SONG");
  if (song == nullptr) {
    state.SkipWithError("RINGLARK_BENCH_SONG names no song");
    return false;
  }
  const std::unique_ptr<Decoder> decoder = Decoder::open_file(song);
  if (!decoder || !decoder->scan() || !decoder->frames()) {
    state.SkipWithError("RINGLARK_BENCH_SONG does not open");
    return false;
  }
  length = static_cast<std::int32_t>(ms_from_frames(decoder->length_frames()));
  if (length <= kEndMs) {
    state.SkipWithError("the song is not longer than the segment's end");
    return false;
  }
  program.played_path = song;
  program.source_frames = decoder->frames();
  record_source_size(program, song);
  record_start_mark(program, kStartMs, length);
  return true;
}

// The bytes that the clean cut reads.
ByteRange read_range(const ProgramState& program) {
  const SongFrames& frames = **program.source_frames;
  return *ringtone_source(frames, *sample_at(frames, kStartMs), *sample_at(frames, kEndMs));
}

void SetEnd30Seconds(benchmark::State& state) {
  keep_large_blocks_fresh();
  ProgramState program;
  std::int32_t length = 0;
  if (!marked_song(state, program, length)) return;
  for (auto _ : state) {
    record_end_mark_and_cut(program, kEndMs / 1000, kEndMs, length, program.played_path);
    benchmark::DoNotOptimize(program.ringtone_data.data());
  }
  const ByteRange range = read_range(program);
  state.counters["skip_bytes"] = static_cast<double>(range.first);
  state.counters["count_bytes"] = static_cast<double>(range.end - range.first);
  state.counters["cut_bytes"] = static_cast<double>(program.ringtone_data.size());
  state.counters["song_bytes"] = program.source_size;
}
BENCHMARK(SetEnd30Seconds)->Unit(benchmark::kMicrosecond);

void RawSlice30Seconds(benchmark::State& state) {
  keep_large_blocks_fresh();
  ProgramState program;
  std::int32_t length = 0;
  if (!marked_song(state, program, length)) return;
  const ByteRange range = read_range(program);
  for (auto _ : state) {
    const ByteBuffer bytes =
        read_file_bytes(program.played_path, range.first, range.end - range.first).value();
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(RawSlice30Seconds)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ringlark
