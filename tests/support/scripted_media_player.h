#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/media_player.h"

namespace ringlark::testing_support {

// A media player whose answers the test sets and whose calls it reads back, in order. Its
// events come at once, inside open(): the opened event, then, when the song opened, the
// length-known event.
class ScriptedMediaPlayer : public MediaPlayer {
 public:
  void open(const std::string& path) override {
    calls.push_back("open " + path);
    outcome = {path, open_result};
    if (opened) opened();
    if (open_result == OpenResult::opened && length_known) length_known();
  }
  void play(std::int32_t from_ms) override { calls.push_back("play " + std::to_string(from_ms)); }
  void toggle_pause() override { calls.push_back("pause toggle"); }
  void stop_and_rewind() override { calls.push_back("stop"); }

  std::int32_t length_ms() const override { return length; }
  std::int32_t length_seconds() const override { return length / 1000; }
  // Each reading takes the next scripted position; the last one repeats.
  std::int32_t position_ms() const override {
    const std::int32_t reading = positions.front();
    if (positions.size() > 1) positions.pop_front();
    return reading;
  }
  SongFramesFuture frames() const override { return known_frames(song_frames); }
  OpenOutcome last_open() const override { return outcome; }
  const LoudnessEnvelope& loudness() const override { return loudness_envelope; }
  void on_opened(std::function<void()> handler) override { opened = std::move(handler); }
  void on_length_known(std::function<void()> handler) override { length_known = std::move(handler); }
  void on_loudness_grew(std::function<void()> handler) override { loudness_grew = std::move(handler); }

  std::vector<std::string> calls;
  OpenResult open_result = OpenResult::opened;
  std::int32_t length = 0;
  mutable std::deque<std::int32_t> positions{-1};
  std::shared_ptr<const SongFrames> song_frames;
  LoudnessEnvelope loudness_envelope;
  OpenOutcome outcome;
  std::function<void()> opened;
  std::function<void()> length_known;
  std::function<void()> loudness_grew;
};

}  // namespace ringlark::testing_support
