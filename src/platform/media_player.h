#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/loudness_envelope.h"
#include "core/song_frames.h"

namespace ringlark {

// What opening found: the song opened, or why it cannot be played.
enum class OpenResult { opened, not_found, folder, empty, unreadable, not_mpeg_audio, output_full };

// The last open() once it has finished: the path asked for and what became of it.
struct OpenOutcome {
  std::string path;
  OpenResult result = OpenResult::not_found;
};

// The song player that the playback handlers drive. All values are milliseconds unless named
// otherwise; failures are values, never exceptions: a player with nothing open (or whose last
// open failed) reports the length 0 and the position -1.
class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;

  // Starts opening the file at `path` and returns at once; the opened event follows. A song
  // that opens replaces what was open, which ends its playback; a file that cannot be played
  // leaves the player as it was. Only the last open counts.
  virtual void open(const std::string& path) = 0;
  // Clears the paused state; -1 plays on from the current position, a value >= 0 from there.
  virtual void play(std::int32_t from_ms) = 0;
  // Pauses or resumes; the paused state flips on every call, also when the player refuses.
  virtual void toggle_pause() = 0;
  // Stops playback; only when that succeeded, the position moves to 0.
  virtual void stop_and_rewind() = 0;

  virtual std::int32_t length_ms() const = 0;
  virtual std::int32_t length_seconds() const = 0;  // length_ms() / 1000, remainder dropped
  virtual std::int32_t position_ms() const = 0;     // -1 when nothing is open
  // Where the open song's sound lies in its file, once known; null frames when nothing is open.
  virtual SongFramesFuture frames() const = 0;
  // Valid in the handler of the opened event.
  virtual OpenOutcome last_open() const = 0;
  // The open song's loudness as far as measured: it grows after the song opened, from its start.
  // No peaks when nothing is open or a song has just opened.
  virtual const LoudnessEnvelope& loudness() const = 0;

  // Events, delivered on the thread that uses the player: the last open() finished (see
  // last_open()), and the open song's length became known, or a scan found it to differ from
  // what the song's header said; and more of the open song's loudness was measured.
  virtual void on_opened(std::function<void()> handler) = 0;
  virtual void on_length_known(std::function<void()> handler) = 0;
  virtual void on_loudness_grew(std::function<void()> handler) = 0;
};

}  // namespace ringlark
