// Where cuts land: for each song of the corpus and a few pairs of marks, the error of Ringlark's
// cut at its start and its end, next to `ffmpeg -ss START -to END -c copy` on the same times and
// to the proportional cut (position x size / length) that ignores the frames. Each cut is found
// in the song by its decoded sound. Prints a Markdown table.
//   mark_accuracy CORPUS_DIR WORK_DIR

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/file_read.h"
#include "core/marks.h"
#include "platform/audio/decoder.h"
#include "platform/audio/pcm_format.h"
#include "support/cut_location.h"

namespace {

using namespace ringlark;

struct MarkPair {
  std::int32_t start_ms;
  std::int32_t end_ms;
};

// The cut that Set start and Set end make after a Play of `song`; `proportional` forgets the frames.
ByteBuffer ringlark_cut(const std::string& song, const MarkPair& marks, bool proportional) {
  const std::unique_ptr<Decoder> decoder = Decoder::open_file(song);
  if (!decoder || !decoder->scan()) return {};
  ProgramState state;
  record_source_size(state, song);
  if (!proportional) state.source_frames = known_frames(decoder->frames());
  const auto length = static_cast<std::int32_t>(ms_from_frames(decoder->length_frames()));
  set_start(state, marks.start_ms, length);
  set_end(state, 0, marks.end_ms, length, song);
  return state.ringtone_data;
}

ByteBuffer ffmpeg_cut(const std::string& song, const MarkPair& marks, const std::string& out) {
  char times[64];
  std::snprintf(times, sizeof times, "-ss %.3f -to %.3f", marks.start_ms / 1000.0, marks.end_ms / 1000.0);
  const std::string command =
      "ffmpeg -loglevel fatal -y " + std::string(times) + " -i '" + song + "' -map 0:a -c copy '" + out + "'";
  if (std::system(command.c_str()) != 0) return {};
  return read_whole_file(out);
}

// Errors below a second in ms, larger ones in s.
std::string error_text(double error_ms) {
  char text[32];
  if (std::fabs(error_ms) < 1'000) {
    std::snprintf(text, sizeof text, "%+.0f ms", error_ms);
  } else {
    std::snprintf(text, sizeof text, "%+.1f s", error_ms / 1000);
  }
  return text;
}

std::string errors(const std::optional<testing_support::CutPlace>& place, const MarkPair& marks) {
  if (!place) return "no sound of the song | no sound of the song";
  return error_text(place->start_ms - marks.start_ms) + " | " + error_text(place->end_ms - marks.end_ms);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mark_accuracy CORPUS_DIR WORK_DIR\n");
    return 2;
  }
  const std::filesystem::path corpus = argv[1];
  const std::string out = (std::filesystem::path(argv[2]) / "ffmpeg_cut.mp3").string();
  const char* const songs[] = {"cover_cbr128.mp3", "vbr_v2.mp3",         "abr160.mp3",
                               "cbr_48k.mp3",      "mpeg2_22k_mono.mp3", "mpeg25_8k_mono.mp3",
                               "concatenated.mp3", "untagged.mp3",       "unsync_footer_lyrics3.mp3"};
  const MarkPair pairs[] = {{0, 10'000}, {31'000, 61'000}, {61'000, 91'000}};
  std::printf(
      "| song | marks (s) | Ringlark start | Ringlark end | ffmpeg start | ffmpeg end "
      "| proportional start | proportional end | frame |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|\n");
  for (const char* name : songs) {
    const std::string song = (corpus / name).string();
    const ByteBuffer bytes = read_whole_file(song);
    const auto frames = testing_support::decode_mp3(bytes, false);
    const auto heard = testing_support::decode_mp3(bytes, true);
    const auto hidden = frames && heard ? testing_support::hidden_samples(*frames, *heard) : std::nullopt;
    if (!hidden) {
      std::printf("| %s | the song does not decode | | | | | | | |\n", name);
      continue;
    }
    const double frame_ms =
        1000.0 * static_cast<double>(frames->samples_per_frame) / static_cast<double>(frames->rate);
    for (const MarkPair& marks : pairs) {
      const auto ours = testing_support::locate_cut(*frames, *hidden, ringlark_cut(song, marks, false));
      const auto theirs = testing_support::locate_cut(*frames, *hidden, ffmpeg_cut(song, marks, out));
      const auto proportional =
          testing_support::locate_cut(*frames, *hidden, ringlark_cut(song, marks, true));
      std::printf("| %s | %d–%d | %s | %s | %s | %.1f ms |\n", name, marks.start_ms / 1000,
                  marks.end_ms / 1000, errors(ours, marks).c_str(), errors(theirs, marks).c_str(),
                  errors(proportional, marks).c_str(), frame_ms);
    }
  }
  return 0;
}
