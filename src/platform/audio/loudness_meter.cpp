#include "platform/audio/loudness_meter.h"

#include <mpg123.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <utility>

#include "platform/audio/byte_source.h"
#include "platform/audio/mpg123_source.h"

namespace ringlark {
namespace {

mpg123_handle* new_meter_handle() {
  mpg123_handle* handle = new_mpg123_handle();
  if (handle == nullptr) return nullptr;
  const long* rates = nullptr;
  std::size_t rate_count = 0;
  mpg123_rates(&rates, &rate_count);
  bool configured = mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_MONO_MIX | MPG123_QUIET,
                                 0.0) == MPG123_OK &&
                    mpg123_format_none(handle) == MPG123_OK;
  for (std::size_t i = 0; configured && i < rate_count; ++i) {
    configured = mpg123_format(handle, rates[i], MPG123_MONO, MPG123_ENC_FLOAT_32) == MPG123_OK;
  }
  if (!configured) {
    mpg123_delete(handle);
    return nullptr;
  }
  return handle;
}

// The rate that the stream opened on `source` decodes to, or 0 when it does not decode.
long opened_rate(mpg123_handle* handle, ByteSource& source) {
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (source.seek(0, SEEK_SET) != 0 || !open_on_source(handle, source) ||
      mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK) {
    return 0;
  }
  return rate;
}

}  // namespace

LoudnessMeter::LoudnessMeter(mpg123_handle* handle, std::unique_ptr<ByteSource> source, long sample_rate)
    : handle_(handle),
      source_(std::move(source)),
      sample_rate_(sample_rate),
      builder_(sample_rate, span_ms) {}

LoudnessMeter::~LoudnessMeter() { mpg123_delete(handle_); }

std::unique_ptr<LoudnessMeter> LoudnessMeter::open_file(const std::string& path) {
  return open(open_file_source(path, file_buffer_bytes));
}

std::unique_ptr<LoudnessMeter> LoudnessMeter::open(std::unique_ptr<ByteSource> whole) {
  // The song as the player plays it: without the tags at its end.
  std::unique_ptr<ByteSource> source = whole ? without_trailing_tags(std::move(whole)) : nullptr;
  if (!source) return nullptr;
  mpg123_handle* handle = new_meter_handle();
  if (handle == nullptr) return nullptr;
  // At the song's own rate: libmpg123's down-sampling runs its generic decoder, which costs no
  // less than the optimised one at the full rate and turns three times slower in a process
  // that runs a Qt GUI (measured).
  const long rate = opened_rate(handle, *source);
  if (rate <= 0) {
    mpg123_delete(handle);
    return nullptr;
  }
  return std::unique_ptr<LoudnessMeter>(new LoudnessMeter(handle, std::move(source), rate));
}

std::vector<float> LoudnessMeter::measure_next(std::int64_t song_ms) {
  std::array<float, 4096> samples{};
  std::int64_t wanted = song_ms * sample_rate_ / 1000;
  while (wanted > 0 && !ended_) {
    std::size_t bytes = 0;
    const int result = mpg123_read(handle_, samples.data(), sizeof samples, &bytes);
    const std::size_t count = bytes / sizeof(float);
    builder_.add(std::span<const float>(samples.data(), count));
    wanted -= static_cast<std::int64_t>(count);
    // libmpg123 fills the whole buffer when it can, so an empty successful read also ends it.
    ended_ = (result != MPG123_OK && result != MPG123_NEW_FORMAT) || (result == MPG123_OK && bytes == 0);
  }
  return ended_ ? builder_.take_rest() : builder_.take_completed();
}

}  // namespace ringlark
