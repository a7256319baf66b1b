#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/audio/audio_engine.h"
#include "platform/audio/background_worker.h"
#include "platform/audio/byte_source.h"
#include "platform/song_player.h"

namespace ringlark {

struct OpenedSong;
struct KnownScan;

// The three readers of a song: the one that plays, the one that scans it for its exact length
// and frames, and the one that measures its loudness.
enum class SongReader { playing, scanning, measuring };

// Opens the file at `path` for one reader of a song. `stopped` (empty for the playing reader)
// tells when that reader is no longer wanted; a source that waits for something should give up
// then. The player's own opens the file and stops reading once `stopped` holds.
using OpenSongFile = std::function<std::unique_ptr<ByteSource>(const std::string& path, SongReader reader,
                                                               std::function<bool()> stopped)>;
std::unique_ptr<ByteSource> open_song_file(const std::string& path, SongReader reader,
                                           std::function<bool()> stopped);

// The song player on the audio engine. Used on one thread (the GUI thread), it never waits
// there on a disk or a decoder: a song opens on the player's opening thread, which hands it over
// ready to sound; once the song is taken, a second reader scans it on the scanning thread for its
// exact length and its frames, and then a third one measures its loudness on a thread of its
// own. A newer open gives the older ones up: one not started yet is dropped, and the scan and
// the measurement of a song that was replaced (or of every song, when the player goes) stop at
// their next read. A replay of the same unchanged file (same path, size and modification time)
// takes the last scan's result instead of scanning again.
// Positions are what the listener hears (mix frames taken minus what the output still holds);
// at the end of the song playback stops and the position stays at the end. The engine must
// outlive the player.
class AudioSongPlayer final : public SongPlayer {
 public:
  // Runs a function later on the thread that uses the player: how its events reach that thread.
  using Post = std::function<void(std::function<void()>)>;

  AudioSongPlayer(AudioEngine& engine, Post post, OpenSongFile open_file = &open_song_file);
  ~AudioSongPlayer() override;  // closes the song, which ends its playback, and stops every reader
  AudioSongPlayer(const AudioSongPlayer&) = delete;
  AudioSongPlayer& operator=(const AudioSongPlayer&) = delete;

  void open(const std::string& path) override;
  // Any negative value plays on, like -1; a value past the end plays nothing and stays there.
  void play(std::int32_t from_ms) override;
  void toggle_pause() override;
  void stop_and_rewind() override;

  std::int32_t length_ms() const override;
  std::int32_t position_ms() const override;

  void on_opened(std::function<void(const OpenOutcome&)> handler) override { opened_ = std::move(handler); }
  void on_length_known(std::function<void(const SongLength&)> handler) override {
    length_known_ = std::move(handler);
  }
  void on_loudness_grew(std::function<void(const LoudnessEnvelope&)> handler) override {
    loudness_grew_ = std::move(handler);
  }

 private:
  // On the opening thread: opens `path` and hands the song over, unless a newer open came.
  void load(std::uint64_t request, const std::string& path);
  // On the opening thread: the song at `path` with its readers, or null when it is no MPEG audio.
  std::shared_ptr<OpenedSong> open_song(const std::string& path);
  // On the scanning thread: the exact length and the frames, and then the loudness.
  void scan(const std::shared_ptr<OpenedSong>& song);
  // On the loudness thread: measures the song piece by piece until it ends or is stopped.
  void measure_loudness(const std::shared_ptr<OpenedSong>& song);
  // On the player's thread: the outcome of open request `request`, with its song when it opened.
  void finish_open(std::uint64_t request, OpenOutcome outcome, const std::shared_ptr<OpenedSong>& song);
  // On the player's thread: `song`, if still open, cannot be played after all.
  void refuse(const std::shared_ptr<OpenedSong>& song, const OpenOutcome& outcome);
  // On the player's thread: tells the handler what it has not learnt yet of the length and frames.
  void report_length();
  void close_song();
  // Runs `event` on the player's thread, unless the player is gone by then.
  void post(std::function<void(AudioSongPlayer&)> event);

  AudioEngine& engine_;
  Post post_;
  OpenSongFile open_file_;
  std::atomic<std::uint64_t> requests_ = 0;  // open() calls so far: only the last one counts
  std::shared_ptr<OpenedSong> song_;         // null while nothing is open
  std::int64_t reported_length_ = -1;        // what the length-known handler last learnt
  bool reported_frames_ = false;             // whether it learnt the frames
  LoudnessEnvelope loudness_;                // of song_
  bool paused_ = false;
  std::function<void(const OpenOutcome&)> opened_;
  std::function<void(const SongLength&)> length_known_;
  std::function<void(const LoudnessEnvelope&)> loudness_grew_;
  std::shared_ptr<AudioSongPlayer*> self_;  // events hold it weakly: gone with the player
  // Set when the player goes: every reader of every song stops, also of songs never handed over.
  std::shared_ptr<std::atomic<bool>> closing_ = std::make_shared<std::atomic<bool>>(false);
  std::mutex known_scan_mutex_;
  std::shared_ptr<const KnownScan> known_scan_;  // the last scan that ended well, for a replay
  // The scanner's tasks post to the loudness worker, so that one goes last; all use the above.
  BackgroundWorker loudness_worker_;
  BackgroundWorker scanner_;
  BackgroundWorker opener_;
};

}  // namespace ringlark
