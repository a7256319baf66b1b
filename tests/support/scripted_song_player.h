#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/song_player.h"

namespace ringlark::testing_support {

// A song player whose answers the test sets and whose calls it reads back, in order. open()
// makes its events from the answers set then: the opened event, then, when the song opened, the
// length-known event with `length` and `song_frames`. They come at once, inside open(), unless
// the player is deferred: then they wait in a queue until the test delivers them, one by one,
// as the GUI thread's queue would deliver the real player's. Delivery keeps the real player's
// rule: the events of an open that a later open replaced are dropped.
class ScriptedSongPlayer : public SongPlayer {
 public:
  void open(const std::string& path) override {
    calls.push_back("open " + path);
    ++opens_;
    queue_.push_back({opens_, OpenOutcome{path, open_result, open_detail, false}});
    if (open_result == OpenResult::opened) queue_length(length, song_frames);
    if (!deferred) deliver_all();
  }
  void play(std::int32_t from_ms) override { calls.push_back("play " + std::to_string(from_ms)); }
  void toggle_pause() override { calls.push_back("pause toggle"); }
  void stop_and_rewind() override { calls.push_back("stop"); }

  std::int32_t length_ms() const override { return length; }
  // Each reading takes the next scripted position; the last one repeats.
  std::int32_t position_ms() const override {
    const std::int32_t reading = positions.front();
    if (positions.size() > 1) positions.pop_front();
    return reading;
  }
  void on_opened(std::function<void(const OpenOutcome&)> handler) override { opened = std::move(handler); }
  void on_length_known(std::function<void(const SongLength&)> handler) override {
    length_known = std::move(handler);
  }
  void on_loudness_grew(std::function<void(const LoudnessEnvelope&)> handler) override {
    loudness_grew = std::move(handler);
  }

  // Queues a length-known event for the song of the last open, as a scan that corrects the
  // length or brings the frames makes one.
  void queue_length(std::int32_t ms, std::shared_ptr<const SongFrames> frames) {
    queue_.push_back({opens_, SongLength{ms, std::move(frames)}});
  }
  // Delivers the next queued event, or drops it when a later open replaced its song. False when
  // the queue was empty.
  bool deliver_next() {
    if (queue_.empty()) return false;
    const Queued next = std::move(queue_.front());
    queue_.pop_front();
    if (const auto* outcome = std::get_if<OpenOutcome>(&next.event)) {
      if (next.open != opens_) return true;
      if (outcome->result == OpenResult::opened) open_song_ = next.open;
      if (opened) opened(*outcome);
    } else if (next.open == open_song_ && length_known) {
      length_known(std::get<SongLength>(next.event));
    }
    return true;
  }
  void deliver_all() {
    while (deliver_next()) {
    }
  }
  std::size_t queued() const { return queue_.size(); }

  bool deferred = false;
  std::vector<std::string> calls;
  OpenResult open_result = OpenResult::opened;
  std::string open_detail;
  std::int32_t length = 0;
  mutable std::deque<std::int32_t> positions{-1};
  std::shared_ptr<const SongFrames> song_frames;
  std::function<void(const OpenOutcome&)> opened;
  std::function<void(const SongLength&)> length_known;
  std::function<void(const LoudnessEnvelope&)> loudness_grew;

 private:
  struct Queued {
    std::uint64_t open;  // the open() it belongs to, counted from 1
    std::variant<OpenOutcome, SongLength> event;
  };
  std::uint64_t opens_ = 0;
  std::uint64_t open_song_ = 0;  // the open whose song is open: its lengths are delivered
  std::deque<Queued> queue_;
};

}  // namespace ringlark::testing_support
