#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/byte_buffer.h"
#include "core/song_frames.h"
#include "support/temp_dir.h"

namespace ringlark::testing_support {

// A song for the tests of the marks: 10 s at 48 kHz in frames of 1,152 samples (24 ms) and 50
// bytes from byte 100 on, behind a 100-byte tag and before a 50-byte one, in a file of 21,000
// bytes whose values follow their index. A mark at p ms lies at byte 100 + p x 50 / 24.
struct NumberedSong {
  static constexpr std::int32_t length_ms = 10'000;
  std::string bytes;
  std::string path;
  std::shared_ptr<const SongFrames> frames;

  explicit NumberedSong(const TempDir& dir) : bytes(21'000, '\0') {
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
    path = dir.write("song.mp3", bytes);
    auto table = std::make_shared<SongFrames>();
    for (std::int64_t frame = 0; frame <= 417; ++frame) table->offsets.push_back(100 + 50 * frame);
    table->sample_rate = 48'000;
    table->samples_per_frame = 1152;
    frames = table;
  }

  // The `count` bytes from 0-based `first`: the cut whose start offset is first + 1.
  ByteBuffer part(std::size_t first, std::size_t count) const {
    return ByteBuffer(bytes.begin() + static_cast<std::ptrdiff_t>(first),
                      bytes.begin() + static_cast<std::ptrdiff_t>(first + count));
  }
};

}  // namespace ringlark::testing_support
