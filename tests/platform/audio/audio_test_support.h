#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/byte_buffer.h"
#include "core/file_read.h"
#include "platform/audio/audio_song_player.h"
#include "platform/audio/decoder.h"
#include "platform/audio/pcm_format.h"
#include "support/temp_dir.h"

namespace ringlark::audio_test {

inline std::string fixture(const std::string& name) {
  return std::string(RINGLARK_FIXTURES_DIR) + "/" + name;
}

inline ByteBuffer fixture_bytes(const std::string& name) { return read_whole_file(fixture(name)).value(); }

using TempDir = testing_support::TempDir;

// The fixtures' bytes one after the other, as joined files are.
inline ByteBuffer joined(std::initializer_list<const char*> names) {
  ByteBuffer bytes;
  for (const char* name : names) {
    const ByteBuffer part = fixture_bytes(name);
    bytes.insert(bytes.end(), part.begin(), part.end());
  }
  return bytes;
}

// A long song made at test time: `copies` times the untagged 320 kb/s fixture (1044 ms, 41796
// bytes), whose frames join into one valid stream without an Info frame.
inline ByteBuffer long_song(std::size_t copies) {
  const ByteBuffer second = fixture_bytes("cbr320_untagged.mp3");
  ByteBuffer bytes;
  bytes.reserve(second.size() * copies);
  for (std::size_t i = 0; i < copies; ++i) bytes.insert(bytes.end(), second.begin(), second.end());
  return bytes;
}

// Bytes that hold no MPEG audio; longer than the decoder's resync window.
inline ByteBuffer random_bytes(std::size_t count) {
  std::mt19937 generator(1);  // the standard fixes mt19937's sequence, so the bytes never change
  ByteBuffer bytes(count);
  std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<std::uint8_t>(generator()); });
  return bytes;
}

// `mp3` behind an ID3v2.3 tag of `tag_bytes` holding one PRIV frame. Its payload repeats an MPEG
// frame header, so that a decoder that searched the tag for audio instead of skipping it would
// play garbage or get the length wrong.
inline ByteBuffer with_id3v2_tag(const ByteBuffer& mp3, std::size_t tag_bytes) {
  const std::size_t body = tag_bytes - 10;  // after the tag header
  const std::size_t frame_body = body - 10;
  ByteBuffer tagged = {'I', 'D', '3', 3, 0, 0};
  for (int shift : {21, 14, 7, 0}) tagged.push_back(static_cast<std::uint8_t>((body >> shift) & 0x7F));
  for (char c : std::string("PRIV")) tagged.push_back(static_cast<std::uint8_t>(c));
  for (int shift : {24, 16, 8, 0}) tagged.push_back(static_cast<std::uint8_t>((frame_body >> shift) & 0xFF));
  tagged.insert(tagged.end(), {0, 0});
  const std::string owner("ringlark");
  tagged.insert(tagged.end(), owner.begin(), owner.end());
  tagged.push_back(0);
  const std::uint8_t header[] = {0xFF, 0xFB, 0x90, 0x64};
  for (std::size_t i = 0; tagged.size() < tag_bytes; ++i) tagged.push_back(header[i % 4]);
  tagged.insert(tagged.end(), mp3.begin(), mp3.end());
  return tagged;
}

// Everything the decoder yields from where it stands to the end.
// A decoder that has scanned its stream, as the players use one: exact length, frames known.
inline std::unique_ptr<Decoder> scanned(std::unique_ptr<Decoder> decoder) {
  if (decoder && !decoder->scan()) return nullptr;
  return decoder;
}

// A player's events, kept until the test delivers them, as the GUI thread's queue keeps them.
class EventQueue {
 public:
  std::function<void(std::function<void()>)> poster() {
    return [this](std::function<void()> event) {
      {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
      }
      posted_.notify_all();
    };
  }
  // Runs the events posted so far, in order, after waiting (boundedly) for at least one.
  void wait_and_deliver() {
    std::vector<std::function<void()>> events;
    {
      std::unique_lock lock(mutex_);
      posted_.wait_for(lock, std::chrono::seconds(30), [this] { return !events_.empty(); });
      events.swap(events_);
    }
    for (const auto& event : events) event();
  }
  // Delivers events as they come until `done` holds; false when it does not within a bound far
  // beyond what the slowest machine needs.
  bool deliver_until(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      wait_and_deliver();
    }
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::vector<std::function<void()>> events_;
};

// Opens `path` and delivers the player's events until the opening has finished, as the GUI
// thread would see it: what the opening found (not_found, with a failure, when it did not finish).
inline OpenOutcome open_now(AudioSongPlayer& player, EventQueue& events, const std::string& path) {
  std::optional<OpenOutcome> outcome;
  player.on_opened([&](const OpenOutcome& opening) { outcome = opening; });
  player.open(path);
  const bool finished = events.deliver_until([&] { return outcome.has_value(); });
  player.on_opened(nullptr);
  EXPECT_TRUE(finished) << "the opening of " << path << " did not finish";
  return outcome.value_or(OpenOutcome{path, OpenResult::not_found, {}, false});
}

inline std::vector<float> decode_rest(Decoder& decoder) {
  std::vector<float> samples;
  std::vector<float> block(4096 * kMixChannels);
  while (const std::size_t frames = decoder.read(block.data(), 4096)) {
    samples.insert(samples.end(), block.begin(),
                   block.begin() + static_cast<std::ptrdiff_t>(frames * kMixChannels));
  }
  return samples;
}

// Equal sample for sample, give or take float rounding: libmpg123's upsampling synth may round
// the last bit differently after a seek.
inline ::testing::AssertionResult same_samples(const std::vector<float>& actual,
                                               const std::vector<float>& expected) {
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure() << actual.size() << " samples, expected " << expected.size();
  }
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (std::abs(actual[i] - expected[i]) > 1e-6F) {
      return ::testing::AssertionFailure()
             << "sample " << i << " is " << actual[i] << ", expected " << expected[i];
    }
  }
  return ::testing::AssertionSuccess();
}

inline std::size_t frames_in(const std::vector<float>& samples) { return samples.size() / kMixChannels; }

inline bool silent(const std::vector<float>& samples) {
  return std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0.0F; });
}

}  // namespace ringlark::audio_test
