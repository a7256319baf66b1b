#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/audio_engine.h"
#include "platform/audio/background_worker.h"
#include "platform/media_player.h"

namespace ringlark {

class LoudnessMeter;
struct OpenedSong;

// The song player on the audio engine. Used on one thread (the GUI thread), it never waits
// there on a disk or a decoder: a song opens on the player's own thread, which hands it over
// ready to sound and then scans it, with a second reader, for its exact length and its frames;
// a third reader then measures its loudness on a thread of its own, so that the next open need
// not wait for that.
// Positions are what the listener hears (mix frames taken minus what the output still holds);
// at the end of the song playback stops and the position stays at the end. The engine must
// outlive the player.
class AudioMediaPlayer final : public MediaPlayer {
 public:
  // Runs a function later on the thread that uses the player: how its events reach that thread.
  using Post = std::function<void(std::function<void()>)>;

  AudioMediaPlayer(AudioEngine& engine, Post post);
  ~AudioMediaPlayer() override;  // closes the song, which ends its playback
  AudioMediaPlayer(const AudioMediaPlayer&) = delete;
  AudioMediaPlayer& operator=(const AudioMediaPlayer&) = delete;

  void open(const std::string& path) override;
  // Any negative value plays on, like -1; a value past the end plays nothing and stays there.
  void play(std::int32_t from_ms) override;
  void toggle_pause() override;
  void stop_and_rewind() override;

  // Waits, unless the song's Info frame told its length, until the scan has found it.
  std::int32_t length_ms() const override;
  std::int32_t length_seconds() const override;
  std::int32_t position_ms() const override;
  SongFramesFuture frames() const override;
  OpenOutcome last_open() const override { return last_open_; }
  const LoudnessEnvelope& loudness() const override { return loudness_; }

  void on_opened(std::function<void()> handler) override { opened_ = std::move(handler); }
  void on_length_known(std::function<void()> handler) override { length_known_ = std::move(handler); }
  void on_loudness_grew(std::function<void()> handler) override { loudness_grew_ = std::move(handler); }

 private:
  // On the worker: opens `path`, hands the song over, then scans it.
  void load(std::uint64_t request, const std::string& path);
  // On the loudness worker: measures the song piece by piece until it ends or is closed.
  void measure_loudness(const std::shared_ptr<OpenedSong>& song, LoudnessMeter& meter);
  // On the player's thread: the outcome of open request `request`, with its song when it opened.
  void finish_open(std::uint64_t request, const std::string& path, OpenResult result,
                   const std::shared_ptr<OpenedSong>& song);
  // On the player's thread: tells the handler when the open song's length is known or changed.
  void report_length();
  // Runs `event` on the player's thread, unless the player is gone by then.
  void post(std::function<void(AudioMediaPlayer&)> event);

  AudioEngine& engine_;
  Post post_;
  std::uint64_t requests_ = 0;         // open() calls so far: only the last one counts
  std::shared_ptr<OpenedSong> song_;   // null while nothing is open
  std::int64_t reported_length_ = -1;  // what the length-known handler last learnt
  OpenOutcome last_open_;
  LoudnessEnvelope loudness_;  // of song_
  bool paused_ = false;
  std::function<void()> opened_;
  std::function<void()> length_known_;
  std::function<void()> loudness_grew_;
  std::shared_ptr<AudioMediaPlayer*> self_;  // events hold it weakly: gone with the player
  std::atomic<bool> closing_ = false;        // stops a measurement of a song never handed over
  BackgroundWorker loudness_worker_;         // fed by worker_, so it must outlive it
  BackgroundWorker worker_;                  // last: its task uses everything above
};

}  // namespace ringlark
