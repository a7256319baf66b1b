#include "core/info_frame.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/crc16.h"
#include "core/mpeg_frame.h"

namespace ringlark {
namespace {

// The fields of the Info tag, from its "Xing" or "Info", when all four optional ones are there.
constexpr std::size_t kFlagsAt = 4;
constexpr std::size_t kFramesAt = 8;
constexpr std::size_t kBytesAt = 12;
constexpr std::size_t kTocAt = 16;
constexpr std::size_t kTocEntries = 100;
constexpr std::size_t kQualityAt = 116;
constexpr std::size_t kLameAt = 120;
// LAME's extension, from its start.
constexpr std::size_t kRevisionAt = 9;
constexpr std::size_t kLowpassAt = 10;
constexpr std::size_t kFlagsAndAthAt = 19;
constexpr std::size_t kBitrateAt = 20;
constexpr std::size_t kDelayAt = 21;
constexpr std::size_t kMiscAt = 24;
constexpr std::size_t kPresetAt = 26;
constexpr std::size_t kMusicLengthAt = 28;
constexpr std::size_t kMusicCrcAt = 32;
constexpr std::size_t kTagCrcAt = 34;
constexpr std::size_t kLameSize = 36;

constexpr std::uint32_t kFramesFlag = 1;
constexpr std::uint32_t kBytesFlag = 2;
constexpr std::uint32_t kTocFlag = 4;
constexpr std::uint32_t kQualityFlag = 8;

std::uint32_t read_u32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 8 | static_cast<std::uint32_t>(bytes[at + 3]);
}

void write_u32(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value >> 24);
  at[1] = static_cast<std::uint8_t>(value >> 16);
  at[2] = static_cast<std::uint8_t>(value >> 8);
  at[3] = static_cast<std::uint8_t>(value);
}

bool has_marker(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 4 &&
         (std::memcmp(bytes.data(), "Xing", 4) == 0 || std::memcmp(bytes.data(), "Info", 4) == 0);
}

InfoTag parse_tag(std::span<const std::uint8_t> tag) {
  InfoTag info;
  if (tag.size() < kFramesAt) return info;
  const std::uint32_t flags = read_u32(tag, kFlagsAt);
  std::size_t at = kFramesAt;
  if ((flags & kFramesFlag) != 0) {
    if (tag.size() < at + 4) return info;
    info.frames = read_u32(tag, at);
    at += 4;
  }
  if ((flags & kBytesFlag) != 0) at += 4;
  if ((flags & kTocFlag) != 0) at += kTocEntries;
  EncoderTag encoder_tag;
  if ((flags & kQualityFlag) != 0) {
    if (tag.size() < at + 4) return info;
    encoder_tag.quality = read_u32(tag, at);
    at += 4;
  }
  // Without an encoder name there is no LAME extension, as decoders read it.
  if (tag.size() < at + kLameSize || tag[at] == 0) return info;
  const std::span<const std::uint8_t> lame = tag.subspan(at, kLameSize);
  std::copy_n(lame.begin(), encoder_tag.encoder.size(), encoder_tag.encoder.begin());
  encoder_tag.revision_and_vbr_method = lame[kRevisionAt];
  encoder_tag.lowpass = lame[kLowpassAt];
  encoder_tag.flags_and_ath_type = lame[kFlagsAndAthAt];
  encoder_tag.bitrate = lame[kBitrateAt];
  encoder_tag.misc = lame[kMiscAt];
  encoder_tag.preset_and_surround = {lame[kPresetAt], lame[kPresetAt + 1]};
  encoder_tag.delay = lame[kDelayAt] << 4 | lame[kDelayAt + 1] >> 4;
  encoder_tag.padding = (lame[kDelayAt + 1] & 0x0F) << 8 | lame[kDelayAt + 2];
  info.encoder_tag = encoder_tag;
  return info;
}

// The frames of `audio`: where each begins, or nothing when it is not Layer III frames back to
// back in one format.
std::optional<std::vector<Layer3Frame>> frames_of(std::span<const std::uint8_t> audio,
                                                  std::vector<std::size_t>& offsets) {
  std::vector<Layer3Frame> frames;
  std::size_t at = 0;
  while (at < audio.size()) {
    const std::optional<Layer3Frame> frame = read_layer3_frame(audio.subspan(at));
    if (!frame || (!frames.empty() && (frame->version != frames.front().version ||
                                       frame->sample_rate != frames.front().sample_rate))) {
      return std::nullopt;
    }
    frames.push_back(*frame);
    offsets.push_back(at);
    at += static_cast<std::size_t>(frame->size);
  }
  if (frames.empty()) return std::nullopt;
  return frames;
}

// The bitrate of the Info frame: the frames' own when they all share one that holds the tag,
// otherwise the lowest that holds it; and whether the frames share one.
struct InfoBitrate {
  int index = 0;
  bool constant = false;
};

std::optional<InfoBitrate> info_bitrate(const std::vector<Layer3Frame>& frames, std::size_t tag_size) {
  const Layer3Frame& like = frames.front();
  const bool constant = std::all_of(frames.begin(), frames.end(), [&](const Layer3Frame& frame) {
    return frame.bitrate_index == like.bitrate_index;
  });
  const auto holds = [&](int index) {
    return static_cast<std::size_t>(layer3_frame_size(like, index)) >= tag_size;
  };
  if (constant && holds(like.bitrate_index)) return InfoBitrate{like.bitrate_index, true};
  for (int index = 1; index <= 14; ++index) {
    if (holds(index)) return InfoBitrate{index, constant};
  }
  return std::nullopt;
}

}  // namespace

std::optional<InfoTag> read_info_tag(std::span<const std::uint8_t> bytes) {
  const std::size_t first = bytes.size() > kLargestLayer3Frame ? bytes.size() - kLargestLayer3Frame : 0;
  for (std::size_t at = first; at + 4 <= bytes.size(); ++at) {
    const std::optional<Layer3Frame> frame = read_layer3_frame(bytes.subspan(at));
    if (!frame || at + static_cast<std::size_t>(frame->size) != bytes.size()) continue;
    // As decoders look for it: after side information that is all zero (but for a CRC's place).
    const auto tag_at = at + 4 + static_cast<std::size_t>(frame->side_info_size());
    if (!std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(at + 6),
                     bytes.begin() + static_cast<std::ptrdiff_t>(tag_at),
                     [](std::uint8_t byte) { return byte == 0; })) {
      continue;
    }
    const std::span<const std::uint8_t> tag = bytes.subspan(tag_at);
    if (has_marker(tag)) return parse_tag(tag);
  }
  return std::nullopt;
}

ByteBuffer info_frame(std::span<const std::uint8_t> audio, int delay, int padding,
                      const std::optional<EncoderTag>& encoder_tag) {
  if (delay < 0 || delay > 4095 || padding < 0 || padding > 4095) return {};
  std::vector<std::size_t> offsets;
  const std::optional<std::vector<Layer3Frame>> frames = frames_of(audio, offsets);
  if (!frames) return {};
  const Layer3Frame& like = frames->front();
  const auto tag_at = static_cast<std::size_t>(4 + like.side_info_size());
  const std::optional<InfoBitrate> bitrate = info_bitrate(*frames, tag_at + kLameAt + kLameSize);
  if (!bitrate) return {};

  ByteBuffer frame(static_cast<std::size_t>(layer3_frame_size(like, bitrate->index)), 0);
  const std::array<std::uint8_t, 4> header = layer3_header_like(like, bitrate->index);
  std::copy(header.begin(), header.end(), frame.begin());
  std::uint8_t* const tag = frame.data() + tag_at;
  std::memcpy(tag, bitrate->constant ? "Info" : "Xing", 4);
  write_u32(tag + kFlagsAt, kFramesFlag | kBytesFlag | kTocFlag | kQualityFlag);
  const std::size_t total = frame.size() + audio.size();
  write_u32(tag + kFramesAt, static_cast<std::uint32_t>(frames->size()));
  write_u32(tag + kBytesAt, static_cast<std::uint32_t>(total));
  // Entry i: where the frame that starts i % into the sound begins, in 256ths of the file.
  for (std::size_t i = 0; i < kTocEntries; ++i) {
    const std::size_t begins = frame.size() + offsets[i * frames->size() / kTocEntries];
    tag[kTocAt + i] = static_cast<std::uint8_t>(std::min<std::size_t>(255, begins * 256 / total));
  }

  std::uint8_t* const lame = tag + kLameAt;
  if (encoder_tag) {
    write_u32(tag + kQualityAt, encoder_tag->quality.value_or(0));
    std::copy(encoder_tag->encoder.begin(), encoder_tag->encoder.end(), lame);
    lame[kRevisionAt] = encoder_tag->revision_and_vbr_method;
    lame[kLowpassAt] = encoder_tag->lowpass;
    lame[kFlagsAndAthAt] = encoder_tag->flags_and_ath_type;
    lame[kBitrateAt] = encoder_tag->bitrate;
    lame[kMiscAt] = encoder_tag->misc;
    lame[kPresetAt] = encoder_tag->preset_and_surround[0];
    lame[kPresetAt + 1] = encoder_tag->preset_and_surround[1];
  } else {
    // A song that told nothing of its encoder: ffmpeg trusts the delay and padding only under an
    // encoder name that begins with "LAME", "Lavf" or "Lavc", and this is LAME's tag format. No
    // version follows, since none is known; the method is "constant bitrate" or "unknown".
    std::memcpy(lame, "LAME", 4);
    lame[kRevisionAt] = bitrate->constant ? 1 : 0;
  }
  // The song's loudness (ReplayGain, MP3Gain) is not the cut's: those fields stay 0, unset.
  lame[kDelayAt] = static_cast<std::uint8_t>(delay >> 4);
  lame[kDelayAt + 1] = static_cast<std::uint8_t>(((delay & 0x0F) << 4) | (padding >> 8));
  lame[kDelayAt + 2] = static_cast<std::uint8_t>(padding & 0xFF);
  write_u32(lame + kMusicLengthAt, static_cast<std::uint32_t>(total));
  const std::uint16_t music_crc = crc16(audio);
  lame[kMusicCrcAt] = static_cast<std::uint8_t>(music_crc >> 8);
  lame[kMusicCrcAt + 1] = static_cast<std::uint8_t>(music_crc);
  const std::uint16_t tag_crc =
      crc16(std::span<const std::uint8_t>(frame.data(), tag_at + kLameAt + kTagCrcAt));
  lame[kTagCrcAt] = static_cast<std::uint8_t>(tag_crc >> 8);
  lame[kTagCrcAt + 1] = static_cast<std::uint8_t>(tag_crc);
  return frame;
}

}  // namespace ringlark
