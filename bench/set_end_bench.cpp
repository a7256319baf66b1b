// Set end on a long song: the cut reads only the bytes between the marks, so its time depends on
// the segment, not on the song. The song is named by RINGLARK_BENCH_SONG (bench/run.sh makes a
// 300 MB one); the counters give the byte range, so that other tools can copy the same bytes.
// Every iteration cuts into freshly mapped memory, as a Set end in the program does.
//   RINGLARK_BENCH_SONG=song.mp3 build/bench/bench/set_end_bench
#include <benchmark/benchmark.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/marks.h"
#include "core/program_state.h"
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

void SetEnd30Seconds(benchmark::State& state) {
  keep_large_blocks_fresh();
  const char* song = std::getenv("RINGLARK_BENCH_SONG");
  if (song == nullptr) {
    state.SkipWithError("RINGLARK_BENCH_SONG names no song");
    return;
  }
  // The length as the song player finds it; the marks as Set start and Set end compute them.
  const std::unique_ptr<Decoder> decoder = Decoder::open_file(song);
  if (!decoder || !decoder->scan()) {
    state.SkipWithError("RINGLARK_BENCH_SONG does not open");
    return;
  }
  const auto length = static_cast<std::int32_t>(ms_from_frames(decoder->length_frames()));
  if (length <= kEndMs) {
    state.SkipWithError("the song is not longer than the segment's end");
    return;
  }
  ProgramState program;
  record_source_size(program, song);
  set_start(program, kStartMs, length);
  for (auto _ : state) {
    set_end(program, kEndMs / 1000, kEndMs, length, song);
    benchmark::DoNotOptimize(program.ringtone_data.data());
  }
  // The cut starts at the 1-based start offset.
  state.counters["skip_bytes"] = program.start_offset - 1;
  state.counters["count_bytes"] = program.end_offset - program.start_offset;
  state.counters["cut_bytes"] = static_cast<double>(program.ringtone_data.size());
  state.counters["song_bytes"] = program.source_size;
}
BENCHMARK(SetEnd30Seconds)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ringlark
