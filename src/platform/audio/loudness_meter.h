#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/loudness_envelope.h"

struct mpg123_handle_struct;

namespace ringlark {

class ByteSource;

// Measures a song's loudness envelope (loudness_envelope.h) by decoding it once, with its
// channels mixed to one, and keeping every 100 ms span's peak. Times are gapless, as the
// player's are. Used by one thread at a time.
class LoudnessMeter {
 public:
  static constexpr std::int32_t span_ms = 100;
  // Read through a large buffer, as the scan is: the meter reads the whole file.
  static constexpr std::size_t file_buffer_bytes = 256 * 1024;

  // nullptr when `source` is null or holds no MPEG audio.
  static std::unique_ptr<LoudnessMeter> open(std::unique_ptr<ByteSource> source);
  // nullptr when `path` (UTF-8) is not a readable regular file holding MPEG audio.
  static std::unique_ptr<LoudnessMeter> open_file(const std::string& path);
  ~LoudnessMeter();
  LoudnessMeter(const LoudnessMeter&) = delete;
  LoudnessMeter& operator=(const LoudnessMeter&) = delete;

  // Decodes about `song_ms` more of the song and returns the peaks of the spans completed, the
  // last span too once the song ended; empty when nothing was left to decode. Damage that
  // libmpg123 cannot resync past ends the song there.
  std::vector<float> measure_next(std::int64_t song_ms);

 private:
  LoudnessMeter(mpg123_handle_struct* handle, std::unique_ptr<ByteSource> source, long sample_rate);

  mpg123_handle_struct* handle_;
  std::unique_ptr<ByteSource> source_;
  long sample_rate_;
  LoudnessEnvelopeBuilder builder_;
  bool ended_ = false;
};

}  // namespace ringlark
