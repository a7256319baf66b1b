#include "platform/audio/decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "core/info_frame.h"
#include "platform/audio/byte_source.h"
#include "platform/audio/mpg123_source.h"
#include "platform/audio/pcm_format.h"

namespace ringlark {

struct FrameIndex {
  std::vector<off_t> offsets;  // where each frame begins, one entry per frame (libmpg123's step 1)
};

namespace {

constexpr std::size_t kFrameBytes = kMixChannels * sizeof(float);
// libmpg123 gives up after 1 KiB without a frame header, which ends playback at the first
// damaged stretch longer than that. 64 KiB resyncs past a second of damage at 320 kb/s and
// still rejects a file without MPEG audio quickly.
constexpr long kResyncLimitBytes = 64 * 1024;
// A negative index size lets libmpg123's frame index grow in steps of this many entries instead
// of thinning out: the scan then records where every frame begins, which the marks need.
constexpr long kFrameIndexGrowth = 64 * 1024;

// The Info frame ends where the first frame of sound begins, and no frame is longer than this.
constexpr std::int64_t kInfoFrameSearchBytes = 2048;

mpg123_handle* new_handle() {
  mpg123_handle* handle = new_mpg123_handle();
  if (handle == nullptr) return nullptr;
  // With the mix format as the only one allowed, libmpg123 resamples and spreads mono itself.
  const bool configured =
      mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_FORCE_STEREO | MPG123_QUIET, 0.0) ==
          MPG123_OK &&
      mpg123_param(handle, MPG123_RESYNC_LIMIT, kResyncLimitBytes, 0.0) == MPG123_OK &&
      mpg123_param(handle, MPG123_INDEX_SIZE, -kFrameIndexGrowth, 0.0) == MPG123_OK &&
      mpg123_format_none(handle) == MPG123_OK &&
      mpg123_format(handle, kMixRate, MPG123_STEREO, MPG123_ENC_FLOAT_32) == MPG123_OK;
  if (!configured) {
    mpg123_delete(handle);
    return nullptr;
  }
  return handle;
}

// The byte just past `frame`, which begins at `offset`: a frame's size is known once it is read.
// Gapless trimming may end the stream before the last frame, so it is off while reading; the
// seek back to the start restores it, and with it the stream's end.
std::optional<std::int64_t> end_of_frame(mpg123_handle* handle, off_t frame, off_t offset) {
  mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0.0);
  std::optional<std::int64_t> end;
  if (mpg123_seek_frame(handle, frame, SEEK_SET) >= 0) {
    off_t number = 0;
    unsigned char* audio = nullptr;
    std::size_t bytes = 0;
    // The seek starts a frame early so that the decoder warms up: read on to `frame` itself.
    mpg123_frameinfo2 info{};
    while (mpg123_decode_frame(handle, &number, &audio, &bytes) == MPG123_OK) {
      if (mpg123_framepos(handle) != offset) continue;
      if (mpg123_info2(handle, &info) == MPG123_OK) end = static_cast<std::int64_t>(offset) + info.framesize;
      break;
    }
  }
  mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_GAPLESS, 0.0);
  if (mpg123_seek_frame(handle, 0, SEEK_SET) < 0) return std::nullopt;
  return end;
}

// Bytes of the source read aside: the source is left where libmpg123 had it.
ByteBuffer read_aside(ByteSource& source, std::int64_t offset, std::size_t count) {
  const std::int64_t was = source.seek(0, SEEK_CUR);
  ByteBuffer bytes(count);
  if (source.seek(offset, SEEK_SET) == offset) {
    bytes.resize(source.read(bytes.data(), bytes.size()));
  } else {
    bytes.clear();
  }
  source.seek(was, SEEK_SET);
  return bytes;
}

// The samples that a decoder opened on this song hides at its start: libmpg123 trims the stream
// whenever the song's Info frame counts its frames, by its own delay and the encoder's when LAME's
// extension tells it. The scan turns the trimming off when it finds fewer frames than counted
// (a download cut short, a count one too high), but the decoder that plays was opened before the
// scan and trims all the same: the marks must count as it does.
std::int64_t hidden_at_start(const std::optional<InfoTag>& info, long decoder_delay) {
  if (!info || !info->frames || *info->frames == 0) return 0;
  return decoder_delay + (info->encoder_tag ? info->encoder_tag->delay : 0);
}

// What the scan found: the frames, and as many as the song's Info frame counts, if it does.
struct Scanned {
  std::shared_ptr<const SongFrames> frames;
  std::optional<std::uint32_t> counted_frames;
};

// The frames that the scan indexed, or null when the index misses any of them.
Scanned scanned_frames(mpg123_handle* handle, ByteSource& source) {
  off_t* offsets = nullptr;
  off_t step = 0;
  std::size_t fill = 0;
  mpg123_frameinfo2 info{};
  if (mpg123_index(handle, &offsets, &step, &fill) != MPG123_OK || step != 1 || fill == 0 ||
      static_cast<off_t>(fill) != mpg123_framelength(handle) || mpg123_info2(handle, &info) != MPG123_OK) {
    return {};
  }
  auto frames = std::make_shared<SongFrames>();
  frames->offsets.assign(offsets, offsets + fill);
  frames->sample_rate = info.rate;
  frames->samples_per_frame = mpg123_spf(handle);

  const std::int64_t first = frames->offsets.front();
  const std::int64_t before = std::min(first, kInfoFrameSearchBytes);
  const std::optional<InfoTag> info_tag =
      read_info_tag(read_aside(source, first - before, static_cast<std::size_t>(before)));
  if (info_tag) frames->encoder_tag = info_tag->encoder_tag;
  long decoder_delay = 0;
  mpg123_getstate(handle, MPG123_DEC_DELAY, &decoder_delay, nullptr);
  frames->delay_samples = hidden_at_start(info_tag, decoder_delay);

  const auto last = static_cast<off_t>(frames->offsets.back());
  const std::optional<std::int64_t> end = end_of_frame(handle, static_cast<off_t>(fill - 1), last);
  if (!end) return {};
  frames->offsets.push_back(*end);
  return {frames, info_tag ? info_tag->frames : std::nullopt};
}

// What sets the format of a frame's sound in its header: sync, MPEG version, layer and sample rate,
// and whether the channel mode is mono.
std::uint32_t sound_format(std::uint32_t header) {
  constexpr std::uint32_t kVersionLayerRate = 0xFFFE0C00;
  constexpr std::uint32_t kChannelMode = 0xC0;
  return (header & kVersionLayerRate) | ((header & kChannelMode) == kChannelMode ? 1U : 0U);
}

// Whether the frames that the scan indexed change format on the way. libmpg123 calls such a
// stream "Frankenstein", but also one whose frames go on past the count that its Info frame
// announced (songs joined in one format); the frames' own headers tell the two apart. Reads the
// header of every frame, a window of the file at a time, and leaves `source` where it was.
bool frames_change_format(mpg123_handle* handle, ByteSource& source) {
  long stitched = 0;
  off_t* offsets = nullptr;
  off_t step = 0;
  std::size_t fill = 0;
  if (mpg123_getstate(handle, MPG123_FRANKENSTEIN, &stitched, nullptr) != MPG123_OK || stitched == 0 ||
      mpg123_index(handle, &offsets, &step, &fill) != MPG123_OK || step != 1) {
    return false;
  }
  const std::int64_t reading_at = source.seek(0, SEEK_CUR);
  std::vector<unsigned char> window(Decoder::file_buffer_bytes);
  std::int64_t window_start = 0;
  std::size_t window_size = 0;
  std::optional<std::uint32_t> first_format;
  bool changes = false;
  for (std::size_t i = 0; i < fill && !changes; ++i) {
    const auto at = static_cast<std::int64_t>(offsets[i]);
    if (at < window_start || at + 4 > window_start + static_cast<std::int64_t>(window_size)) {
      window_start = at;
      window_size = source.seek(at, SEEK_SET) == at ? source.read(window.data(), window.size()) : 0;
      if (window_size < 4) break;
    }
    const unsigned char* bytes = window.data() + (at - window_start);
    const std::uint32_t format = sound_format(std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
                                              std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]});
    if (!first_format) first_format = format;
    changes = format != *first_format;
  }
  source.seek(reading_at, SEEK_SET);
  return changes;
}

}  // namespace

Decoder::Decoder(mpg123_handle* handle, std::unique_ptr<ByteSource> source)
    : handle_(handle), source_(std::move(source)) {}

Decoder::~Decoder() { mpg123_delete(handle_); }

std::unique_ptr<Decoder> Decoder::open_file(const std::string& path) {
  return open(open_file_source(path, file_buffer_bytes));
}

std::unique_ptr<Decoder> Decoder::open_bytes(ByteBuffer bytes) {
  if (bytes.empty()) return nullptr;
  return open(memory_source(std::move(bytes)));
}

std::unique_ptr<Decoder> Decoder::open(std::unique_ptr<ByteSource> whole) {
  std::unique_ptr<ByteSource> source = whole ? without_trailing_tags(std::move(whole)) : nullptr;
  if (!source) return nullptr;
  mpg123_handle* handle = new_handle();
  if (handle == nullptr) return nullptr;
  ByteSource* reader = source.get();
  std::unique_ptr<Decoder> decoder(new Decoder(handle, std::move(source)));
  if (!open_on_source(handle, *reader)) return nullptr;
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  // Finding the first frame fixes the format; a stream without one is not MPEG audio.
  if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK || rate != kMixRate ||
      channels != kMixChannels || encoding != MPG123_ENC_FLOAT_32) {
    return nullptr;
  }
  const off_t length = mpg123_length(handle);
  if (length <= 0) return nullptr;
  decoder->length_frames_ = static_cast<std::int64_t>(length);
  // An Info frame with the encoder's delay (LAME's tag) also counts the frames: the length is
  // then exact without a scan, as long as the file holds what the tag says.
  long encoder_delay = -1;
  decoder->length_exact_ =
      mpg123_getstate(handle, MPG123_ENC_DELAY, &encoder_delay, nullptr) == MPG123_OK && encoder_delay >= 0;
  return decoder;
}

bool Decoder::scan() {
  // Without the scan, the length of a VBR file or one without an Info frame is an estimate.
  if (mpg123_scan(handle_) != MPG123_OK) return false;
  const off_t length = mpg123_length(handle_);
  if (length <= 0) return false;
  length_frames_ = static_cast<std::int64_t>(length);
  length_exact_ = true;
  formats_change_ = frames_change_format(handle_, *source_);
  if (formats_change_) return true;
  const Scanned scanned = scanned_frames(handle_, *source_);
  const std::shared_ptr<const SongFrames>& frames = scanned.frames;
  if (frames && frames->delay_samples > 0 && scanned.counted_frames &&
      *scanned.counted_frames > frames->offsets.size() - 1) {
    // Fewer frames than counted: libmpg123 gave up trimming in the scan, and counts the hidden
    // samples as heard; the song as it plays lacks them.
    const auto raw = static_cast<std::int64_t>(frames->offsets.size() - 1) * frames->samples_per_frame;
    length_frames_ =
        std::max<std::int64_t>(1, (raw - frames->delay_samples) * kMixRate / frames->sample_rate);
  }
  frames_ = frames;
  if (frames_) {
    auto index = std::make_shared<FrameIndex>();
    index->offsets.assign(frames_->offsets.begin(), frames_->offsets.end() - 1);  // the last is an end
    index_ = std::move(index);
  }
  return true;
}

bool Decoder::use_index(const FrameIndex& index) {
  // libmpg123 copies the offsets; it only asks for them without const.
  return mpg123_set_index(handle_, const_cast<off_t*>(index.offsets.data()), 1, index.offsets.size()) ==
         MPG123_OK;
}

bool Decoder::seek(std::int64_t frame) {
  // An estimated length may fall short of the stream: only an exact one bounds the seek.
  const std::int64_t target =
      length_exact_ ? std::clamp<std::int64_t>(frame, 0, length_frames_) : std::max<std::int64_t>(frame, 0);
  // A failed seek leaves the stream somewhere unknown: stop rather than play the wrong place.
  ended_ = mpg123_seek(handle_, static_cast<off_t>(target), SEEK_SET) < 0;
  return !ended_;
}

std::size_t Decoder::read(float* out, std::size_t frames) {
  std::size_t filled = 0;
  while (filled < frames && !ended_) {
    std::size_t done = 0;
    const int result =
        mpg123_read(handle_, out + filled * kMixChannels, (frames - filled) * kFrameBytes, &done);
    filled += done / kFrameBytes;
    // MPG123_DONE, or damage that resync could not pass. libmpg123 fills the whole buffer
    // when it can, so an empty successful read also means nothing more will come.
    if ((result != MPG123_OK && result != MPG123_NEW_FORMAT) || (result == MPG123_OK && done == 0)) {
      ended_ = true;
    }
  }
  return filled;
}

}  // namespace ringlark
