// What a cut sounds like, per song of the corpus: Ringlark's ringtone, `ffmpeg -ss START -to END
// -c copy` on the same marks, and the byte cut that Ringlark made before (the song's bytes between
// the marks' places in its frames). Each is decoded by libmpg123 as the song player hears it and
// found in the song by its sound: the error of its start and its end in samples (+ is later than
// the mark), the largest difference of its first two frames from the song's sound there, and the
// length that ffprobe reports (or that it cannot open it). Prints a Markdown table.
//   mark_accuracy CORPUS_DIR WORK_DIR

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/file_read.h"
#include "core/marks.h"
#include "core/truncating_conversion.h"
#include "platform/audio/decoder.h"
#include "platform/audio/pcm_format.h"
#include "support/decoded_mp3.h"
#include "support/external_decoders.h"

namespace {

using namespace ringlark;
using testing_support::DecodedPcm;

constexpr std::int32_t kStartMs = 52'000;
constexpr std::int32_t kEndMs = 72'000;

struct PlayedSong {
  ProgramState state;
  std::int32_t length = 0;
};

// The state that Play leaves, with the start mark set.
std::optional<PlayedSong> played(const std::string& song) {
  const std::unique_ptr<Decoder> decoder = Decoder::open_file(song);
  if (!decoder || !decoder->scan()) return std::nullopt;
  PlayedSong played;
  played.state.played_path = song;
  played.state.source_frames = decoder->frames();
  record_source_size(played.state, song);
  played.length = static_cast<std::int32_t>(ms_from_frames(decoder->length_frames()));
  record_start_mark(played.state, kStartMs, played.length);
  return played;
}

ByteBuffer ringlark_cut(PlayedSong song) {
  record_end_mark_and_cut(song.state, 0, kEndMs, song.length, song.state.played_path);
  return song.state.ringtone_data;
}

// The song's bytes from one byte before the start mark's place to the end mark's.
ByteBuffer byte_cut(const PlayedSong& song) {
  const std::int32_t end_offset = mark_offset(song.state, kEndMs, song.length);
  return read_file_part(song.state.played_path, song.state.start_offset,
                        truncate_to_int32(static_cast<double>(end_offset) - song.state.start_offset))
      .value();
}

ByteBuffer ffmpeg_cut(const std::string& song, const std::string& out) {
  char times[64];
  std::snprintf(times, sizeof times, "-ss %.3f -to %.3f", kStartMs / 1000.0, kEndMs / 1000.0);
  const std::string command =
      "ffmpeg -loglevel fatal -y " + std::string(times) + " -i '" + song + "' -map 0:a -c copy '" + out + "'";
  if (std::system(command.c_str()) != 0) return {};
  return read_whole_file(out).value_or(ByteBuffer());
}

// Where the cut's first sample lies in the song, both heard as the player hears them: its sound
// six frames in (past what a broken start garbles) is looked up in the song's.
std::optional<std::int64_t> place_in_song(const DecodedPcm& song, const DecodedPcm& cut) {
  const std::int64_t channels = song.channels;
  const std::int64_t window_at = 6 * song.samples_per_frame;
  const std::int64_t window = song.samples_per_frame * channels;
  if (cut.channels != song.channels ||
      static_cast<std::int64_t>(cut.samples.size()) < (window_at + 1) * channels + window)
    return std::nullopt;
  const float* wanted = cut.samples.data() + window_at * channels;
  // libmpg123 decodes MPEG-2 a float step apart wherever it starts.
  const auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-6f; };
  const auto frames = static_cast<std::int64_t>(song.samples.size()) / channels;
  for (std::int64_t at = 0; at + window / channels <= frames; ++at) {
    const float* here = song.samples.data() + at * channels;
    if (!near(here[0], wanted[0])) continue;
    if (std::equal(wanted, wanted + window, here, near)) return at - window_at;
  }
  return std::nullopt;
}

struct CutReport {
  std::string start_error;
  std::string end_error;
  std::string first_frames;
  std::string probed;
};

CutReport report(const DecodedPcm& song, const ByteBuffer& cut, const std::string& file, std::int64_t start,
                 std::int64_t end) {
  CutReport result{"no sound of the song", "", "", "cannot open"};
  const std::optional<double> probed = testing_support::ffprobe_length(file);
  if (probed) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", *probed);
    result.probed = text;
  }
  const std::optional<DecodedPcm> heard = testing_support::decode_mp3(cut, true);
  const std::optional<std::int64_t> place = heard ? place_in_song(song, *heard) : std::nullopt;
  if (!place) return result;
  const std::int64_t length = static_cast<std::int64_t>(heard->samples.size()) / song.channels;
  result.start_error = std::to_string(*place - start);
  result.end_error = std::to_string(*place + length - end);
  float largest = 0.0f;
  const std::int64_t compared = std::min<std::int64_t>(2 * song.samples_per_frame, length) * song.channels;
  for (std::int64_t i = 0; i < compared; ++i) {
    const std::int64_t in_song = *place * song.channels + i;
    const float expected = in_song >= 0 && in_song < static_cast<std::int64_t>(song.samples.size())
                               ? song.samples[static_cast<std::size_t>(in_song)]
                               : 0.0f;
    largest = std::max(largest, std::fabs(heard->samples[static_cast<std::size_t>(i)] - expected));
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", static_cast<double>(largest));
  result.first_frames = text;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mark_accuracy CORPUS_DIR WORK_DIR\n");
    return 2;
  }
  const std::filesystem::path corpus = argv[1];
  const std::filesystem::path work = argv[2];
  const char* const songs[] = {"cover_cbr128.mp3",
                               "vbr_v2.mp3",
                               "abr160.mp3",
                               "cbr_48k.mp3",
                               "cbr32k_crc.mp3",
                               "mpeg2_22k_mono.mp3",
                               "mpeg2_24k_vbr.mp3",
                               "mpeg25_8k_mono.mp3",
                               "concatenated.mp3",
                               "untagged.mp3",
                               "unsync_footer_lyrics3.mp3",
                               "truncated_download.mp3",
                               "one_frame_too_many.mp3"};
  std::printf("Marks at %d s and %d s.\n\n", kStartMs / 1000, kEndMs / 1000);
  std::printf(
      "| song | cut | start error (samples) | end error (samples) | first two frames, largest error | "
      "ffprobe's "
      "length |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (const char* name : songs) {
    const std::string song = (corpus / name).string();
    const std::optional<DecodedPcm> heard = testing_support::decode_mp3(read_whole_file(song).value(), true);
    const std::optional<PlayedSong> playing = played(song);
    if (!heard || !playing) {
      std::printf("| %s | the song does not decode | | | | |\n", name);
      continue;
    }
    const std::int64_t start = std::int64_t{kStartMs} * heard->rate / 1000;
    const std::int64_t end = std::int64_t{kEndMs} * heard->rate / 1000;
    const struct {
      const char* what;
      ByteBuffer bytes;
    } cuts[] = {{"Ringlark", ringlark_cut(*playing)},
                {"ffmpeg copy", ffmpeg_cut(song, (work / "ffmpeg.mp3").string())},
                {"byte cut (before)", byte_cut(*playing)}};
    for (const auto& cut : cuts) {
      const std::string file = (work / "cut.mp3").string();
      std::FILE* out = std::fopen(file.c_str(), "wb");
      if (out == nullptr) return 1;
      std::fwrite(cut.bytes.data(), 1, cut.bytes.size(), out);
      std::fclose(out);
      const CutReport r = report(*heard, cut.bytes, file, start, end);
      std::printf("| %s | %s | %s | %s | %s | %s |\n", name, cut.what, r.start_error.c_str(),
                  r.end_error.c_str(), r.first_frames.c_str(), r.probed.c_str());
    }
  }
  return 0;
}
