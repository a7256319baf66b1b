#pragma once

#include <cstdint>
#include <string>

#include "core/byte_buffer.h"
#include "platform/preview_player.h"
#include "platform/song_player.h"

namespace ringlark::testing_support {

// Players that make no sound, for tests of the window: a song player that never has anything
// open (it answers as one whose open failed) and a preview player that plays nothing.
class NothingOpenPlayer : public SongPlayer {
 public:
  void open(const std::string& path) override {
    if (opened_) opened_(OpenOutcome{path, OpenResult::not_found, {}, false});
  }
  void play(std::int32_t /*from_ms*/) override {}
  void toggle_pause() override {}
  void stop_and_rewind() override {}
  std::int32_t length_ms() const override { return 0; }
  std::int32_t position_ms() const override { return -1; }
  void on_opened(std::function<void(const OpenOutcome&)> handler) override { opened_ = std::move(handler); }
  void on_length_known(std::function<void(const SongLength&)> /*handler*/) override {}
  void on_loudness_grew(std::function<void(const LoudnessEnvelope&)> /*handler*/) override {}

 private:
  std::function<void(const OpenOutcome&)> opened_;
};

class SilentPreviewPlayer : public PreviewPlayer {
 public:
  void play_file(const std::string& /*path*/, int /*times*/) override {}
  void play_bytes(const ByteBuffer& /*bytes*/, int /*times*/) override {}
  void stop() override {}
};

}  // namespace ringlark::testing_support
