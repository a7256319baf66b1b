#include "core/ringtone.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/info_frame.h"
#include "core/mpeg_frame.h"

namespace ringlark {
namespace {

// Decoders give a frame's sound this many samples late; a gapless decoder drops them at the
// start on top of the encoder delay, and plays them past the end padding.
constexpr std::int64_t kDecoderDelay = 529;
// Pre-roll: the two granules before the start mark's frame.
constexpr std::int64_t kPreRollSamples = 1152;

// Which of the song's frames the cut takes, and where in their raw samples (before the player's
// hidden delay) the marks lie.
struct CutFrames {
  std::size_t first_read = 0;  // the reservoir bytes lie in this frame or after it
  std::size_t first_kept = 0;  // the first frame of the pre-roll
  std::size_t start = 0;       // holds the start mark
  std::size_t last = 0;        // holds the end mark
  std::int64_t start_raw = 0;
  std::int64_t end_raw = 0;  // past the last sample
};

std::optional<CutFrames> cut_frames(const SongFrames& frames, std::int64_t start_sample,
                                    std::int64_t end_sample) {
  const std::vector<std::int64_t>& offsets = frames.offsets;
  const std::int64_t spf = frames.samples_per_frame;
  if (offsets.size() < 2 || spf <= 0 || frames.sample_rate <= 0 || start_sample < 0) return std::nullopt;
  const auto frame_count = static_cast<std::int64_t>(offsets.size() - 1);
  CutFrames cut;
  cut.start_raw = start_sample + frames.delay_samples;
  cut.end_raw = std::min(end_sample + frames.delay_samples, frame_count * spf);
  if (cut.start_raw >= cut.end_raw) return std::nullopt;
  cut.start = static_cast<std::size_t>(cut.start_raw / spf);
  cut.last = static_cast<std::size_t>((cut.end_raw - 1) / spf);
  const auto pre_roll = static_cast<std::size_t>(std::max<std::int64_t>(1, kPreRollSamples / spf));
  cut.first_kept = cut.start - std::min(cut.start, pre_roll);

  // Back far enough that the frames before the first kept one hold the largest reservoir a frame
  // can take: a frame's own area is at least its size less the largest header, CRC and side
  // information.
  const bool mpeg1 = spf == 1152;
  const std::int64_t largest_reservoir = mpeg1 ? 511 : 255;
  const std::int64_t largest_overhead = mpeg1 ? 4 + 2 + 32 : 4 + 2 + 17;
  std::int64_t gathered = 0;
  cut.first_read = cut.first_kept;
  while (cut.first_read > 0 && gathered < largest_reservoir) {
    const std::int64_t size = offsets[cut.first_read] - offsets[cut.first_read - 1];
    gathered += std::max<std::int64_t>(1, size - largest_overhead);
    --cut.first_read;
  }
  return cut;
}

// The frames from cut.first_read to cut.last, read from `bytes`, which begin at the first of them.
// A last frame that the file cut short is dropped (and the end with it); any other frame that is
// not whole where the table puts it, or changes format, gives nothing.
std::optional<std::vector<Layer3Frame>> read_cut_frames(const SongFrames& frames, CutFrames& cut,
                                                        std::span<const std::uint8_t> bytes) {
  const std::int64_t base = frames.offsets[cut.first_read];
  std::vector<Layer3Frame> read;
  for (std::size_t i = cut.first_read; i <= cut.last; ++i) {
    const auto at = static_cast<std::size_t>(frames.offsets[i] - base);
    const auto slot = static_cast<std::size_t>(frames.offsets[i + 1] - frames.offsets[i]);
    const std::optional<Layer3Frame> frame =
        at <= bytes.size() ? read_layer3_frame(bytes.subspan(at, std::min(slot, bytes.size() - at)))
                           : std::nullopt;
    if (!frame && i == cut.last && i > cut.start && i + 2 == frames.offsets.size()) {
      cut.last = i - 1;
      cut.end_raw = std::min(cut.end_raw, static_cast<std::int64_t>(i) * frames.samples_per_frame);
      break;
    }
    if (!frame || frame->samples() != frames.samples_per_frame ||
        (!read.empty() &&
         (frame->version != read.front().version || frame->sample_rate != read.front().sample_rate))) {
      return std::nullopt;
    }
    read.push_back(*frame);
  }
  return read;
}

// A frame that decodes to silence (no main data of its own) and whose main data area ends with
// `reservoir`; like `like` but at the lowest bitrate from like's own up that holds the reservoir.
std::optional<ByteBuffer> silent_frame(const Layer3Frame& like, std::span<const std::uint8_t> reservoir) {
  const int overhead = 4 + like.side_info_size();
  const auto holds = [&](int index) {
    return layer3_frame_size(like, index) - overhead >= static_cast<int>(reservoir.size());
  };
  int index = like.bitrate_index;
  if (!holds(index)) {
    index = 1;
    while (index <= 14 && !holds(index)) ++index;
    if (index > 14) return std::nullopt;
  }
  ByteBuffer frame(static_cast<std::size_t>(layer3_frame_size(like, index)), 0);
  const std::array<std::uint8_t, 4> header = layer3_header_like(like, index);
  std::copy(header.begin(), header.end(), frame.begin());
  std::copy(reservoir.begin(), reservoir.end(), frame.end() - static_cast<std::ptrdiff_t>(reservoir.size()));
  return frame;
}

}  // namespace

std::optional<std::int64_t> sample_at(const SongFrames& frames, std::int64_t position_ms) {
  if (position_ms < 0 || frames.sample_rate <= 0) return std::nullopt;
  return position_ms * frames.sample_rate / 1000;
}

std::optional<ByteRange> ringtone_source(const SongFrames& frames, std::int64_t start_sample,
                                         std::int64_t end_sample) {
  const std::optional<CutFrames> cut = cut_frames(frames, start_sample, end_sample);
  if (!cut) return std::nullopt;
  return ByteRange{frames.offsets[cut->first_read], frames.offsets[cut->last + 1]};
}

std::optional<ByteBuffer> build_ringtone(const SongFrames& frames, std::int64_t start_sample,
                                         std::int64_t end_sample, ByteBuffer buffer) {
  std::optional<CutFrames> cut = cut_frames(frames, start_sample, end_sample);
  if (!cut || buffer.size() < kRingtoneHeadroom) return std::nullopt;
  const std::span<const std::uint8_t> song_bytes = std::span(buffer).subspan(kRingtoneHeadroom);
  const std::optional<std::vector<Layer3Frame>> read = read_cut_frames(frames, *cut, song_bytes);
  if (!read) return std::nullopt;
  // Where each frame lies in the buffer.
  const auto frame_at = [&](std::size_t i) { return (*read)[i - cut->first_read]; };
  const auto place_of = [&](std::size_t i) {
    return kRingtoneHeadroom + static_cast<std::size_t>(frames.offsets[i] - frames.offsets[cut->first_read]);
  };

  // Where each frame's own area lies in the stream of main data, and how far back the kept
  // frames reach into it.
  std::vector<std::int64_t> area_starts;
  std::int64_t stream = 0;
  for (const Layer3Frame& frame : *read) {
    area_starts.push_back(stream);
    stream += frame.main_data_size();
  }
  const auto area_start = [&](std::size_t i) { return area_starts[i - cut->first_read]; };
  std::int64_t needed_from = area_start(cut->first_kept);
  for (std::size_t i = cut->first_kept; i <= cut->last; ++i) {
    needed_from = std::min(needed_from, area_start(i) - frame_at(i).main_data_begin);
  }
  // At the song's very start the frames may point before its first frame: no decoder had those
  // bytes there either.
  if (needed_from < 0 && cut->first_read > 0) return std::nullopt;
  needed_from = std::max<std::int64_t>(needed_from, 0);
  std::vector<std::uint8_t> reservoir;
  for (std::size_t i = cut->first_read; i < cut->first_kept; ++i) {
    const std::int64_t skip =
        std::clamp<std::int64_t>(needed_from - area_start(i), 0, frame_at(i).main_data_size());
    const auto area =
        buffer.begin() + static_cast<std::ptrdiff_t>(place_of(i)) + frame_at(i).main_data_offset();
    reservoir.insert(reservoir.end(), area + skip, area + frame_at(i).main_data_size());
  }
  const std::optional<ByteBuffer> silence = silent_frame(frame_at(cut->first_kept), reservoir);
  if (!silence) return std::nullopt;

  // The kept frames back to back where the first of them lies, without what lay between them, and
  // the silent frame in front, over the frames that only lent their reservoir.
  const std::size_t audio_begin = place_of(cut->first_kept) - silence->size();
  std::size_t audio_end = place_of(cut->first_kept);
  for (std::size_t i = cut->first_kept; i <= cut->last; ++i) {
    const auto size = static_cast<std::size_t>(frame_at(i).size);
    if (place_of(i) != audio_end) std::memmove(buffer.data() + audio_end, buffer.data() + place_of(i), size);
    audio_end += size;
  }
  std::copy(silence->begin(), silence->end(), buffer.begin() + static_cast<std::ptrdiff_t>(audio_begin));

  const std::int64_t spf = frames.samples_per_frame;
  // In the ringtone's raw samples: the silent frame, the pre-roll, then the start mark's frame.
  const std::int64_t start_frame_raw = static_cast<std::int64_t>(1 + cut->start - cut->first_kept) * spf;
  const std::int64_t start = start_frame_raw + cut->start_raw - static_cast<std::int64_t>(cut->start) * spf;
  const std::int64_t end = start_frame_raw + cut->end_raw - static_cast<std::int64_t>(cut->start) * spf;
  const std::int64_t total = static_cast<std::int64_t>(2 + cut->last - cut->first_kept) * spf;
  const ByteBuffer info = info_frame(std::span(buffer).subspan(audio_begin, audio_end - audio_begin),
                                     static_cast<int>(start - kDecoderDelay),
                                     static_cast<int>(total - end + kDecoderDelay), frames.encoder_tag);
  if (info.empty()) return std::nullopt;
  const std::size_t file_begin = audio_begin - info.size();
  std::copy(info.begin(), info.end(), buffer.begin() + static_cast<std::ptrdiff_t>(file_begin));
  buffer.resize(audio_end);
  buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(file_begin));
  return buffer;
}

}  // namespace ringlark
