#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/loudness_envelope.h"
#include "core/song_frames.h"

namespace ringlark {

// What opening found: the song opened, or why it cannot be played. `mixed_formats`: its frames
// change format on the way (files of two formats joined), so that no one time scale places the
// marks; `failed`: something went wrong that the file system did not explain (OpenOutcome's
// detail says what).
enum class OpenResult {
  opened,
  not_found,
  folder,
  empty,
  unreadable,
  not_mpeg_audio,
  output_full,
  mixed_formats,
  failed
};

// An open() that has finished: the path asked for and what became of it.
struct OpenOutcome {
  std::string path;
  OpenResult result = OpenResult::not_found;
  std::string detail;  // for `failed`: what went wrong, as the failure told it
  // The song that had opened from this path was refused after all (its scan found mixed formats
  // or failed): nothing is open any more.
  bool closed = false;
};

// The open song's length, and, once its scan has ended, its frames.
struct SongLength {
  std::int32_t ms = 0;
  // Nothing while the song is still being scanned; then where its sound lies in its file, null
  // when that cannot be told.
  std::optional<std::shared_ptr<const SongFrames>> frames;
};

// The song player that the playback handlers drive. All values are milliseconds unless named
// otherwise; failures are values, never exceptions: a player with nothing open (or whose last
// open failed) reports the length 0 and the position -1.
class SongPlayer {
 public:
  virtual ~SongPlayer() = default;

  // Starts opening the file at `path` and returns at once; the opened event follows. A song
  // that opens replaces what was open, which ends its playback; a file that cannot be played
  // leaves the player as it was. Only the last open counts: older ones are given up.
  virtual void open(const std::string& path) = 0;
  // Clears the paused state; -1 plays on from the current position, a value >= 0 from there.
  virtual void play(std::int32_t from_ms) = 0;
  // Pauses or resumes; the paused state flips on every call, also when the player refuses.
  virtual void toggle_pause() = 0;
  // Stops playback; only when that succeeded, the position moves to 0.
  virtual void stop_and_rewind() = 0;

  // The open song's length as far as known, never waiting: exact once the length-known event has
  // told it (before that, a song without an Info frame has an estimate from its size).
  virtual std::int32_t length_ms() const = 0;
  virtual std::int32_t position_ms() const = 0;  // -1 when nothing is open

  // Events, delivered on the thread that uses the player, each with what it tells:
  // - opened: the last open() finished. Also when a song that opened turns out not to be
  //   playable after all (its scan found mixed formats or failed): then nothing is open any more.
  // - length known: the open song's length became known, its scan corrected it, or the scan
  //   ended and brought the frames.
  // - loudness grew: more of the open song's loudness was measured; the envelope so far. A song
  //   that has just opened has nothing measured yet.
  // Events of a song that a later open replaced are never delivered.
  virtual void on_opened(std::function<void(const OpenOutcome&)> handler) = 0;
  virtual void on_length_known(std::function<void(const SongLength&)> handler) = 0;
  virtual void on_loudness_grew(std::function<void(const LoudnessEnvelope&)> handler) = 0;
};

}  // namespace ringlark
