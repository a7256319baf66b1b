#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/audio_engine.h"
#include "platform/audio/background_worker.h"
#include "platform/media_player.h"

namespace ringlark {

struct OpeningSong;

// The song player on the audio engine. Called on one thread (the GUI thread), it never waits on
// a disk or a decoder there: a song opens on the player's own thread, which then starts its
// sound and scans it, with a second reader, for its exact length and its frames. Positions are
// what the listener hears (mix frames taken minus what the output still holds); at the end of
// the song playback stops and the position stays at the end. The engine must outlive it.
class AudioMediaPlayer final : public MediaPlayer {
 public:
  // Runs a function later on the thread that uses the player: how the player's events reach it.
  using Post = std::function<void(std::function<void()>)>;

  AudioMediaPlayer(AudioEngine& engine, Post post);
  ~AudioMediaPlayer() override;  // closes the song, which ends its playback
  AudioMediaPlayer(const AudioMediaPlayer&) = delete;
  AudioMediaPlayer& operator=(const AudioMediaPlayer&) = delete;

  // Returns at once. While the song opens, the transport calls are kept and applied once it
  // is open, and the position is where it will start.
  void open(const std::string& path) override;
  // Any negative value plays on, like -1; a value past the end plays nothing and stays there.
  void play(std::int32_t from_ms) override;
  void toggle_pause() override;
  void stop_and_rewind() override;

  // Waits while the song opens and, unless its Info frame told it, until the scan knows it.
  std::int32_t length_ms() const override;
  std::int32_t length_seconds() const override;
  std::int32_t position_ms() const override;
  SongFramesFuture frames() const override;

  void on_opened(std::function<void(bool opened)> handler) override;
  void on_length_known(std::function<void()> handler) override;

 private:
  // Ends the current song's playback and drops its events.
  void close();
  // Runs on the worker: opens, starts the sound, then scans.
  void load(const std::shared_ptr<OpeningSong>& song, const std::string& path);
  // Sends an event of `song` to the player's thread, where it is dropped once another song is
  // open or the player is gone.
  void notify(const std::shared_ptr<OpeningSong>& song, std::function<void(AudioMediaPlayer&)> event);
  void length_known();

  AudioEngine& engine_;
  Post post_;
  std::shared_ptr<OpeningSong> song_;  // null when nothing was opened
  bool paused_ = false;
  std::function<void(bool)> opened_;
  std::function<void()> length_known_;
  std::shared_ptr<AudioMediaPlayer*> self_;  // events hold it weakly: gone with the player
  BackgroundWorker worker_;                  // last: its task may use everything above
};

}  // namespace ringlark
