#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/byte_buffer.h"
#include "core/song_frames.h"

namespace ringlark {

// A mark set while the song's frames are still being found: its offset, and the end mark's cut,
// wait for them.
struct WaitingMark {
  bool end = false;  // else the start mark
  std::int32_t position = 0;
  // For the end mark: the start mark as it stood then (none before any Set start).
  std::optional<std::int32_t> start_position;
};

// What the handlers share for the whole run, at its start values. Each field keeps its last
// value until a handler writes it again; Play of another song clears the marks and the cut.
struct ProgramState {
  ByteBuffer ringtone_data;  // the last cut, written by Set end, saved by Save
  double source_size = 0.0;  // byte count of the source at the last Play
  // Where the last played song's sound lies in its file, where the marks find their bytes: none
  // while its scan still runs; a null table when the player cannot tell (then the marks follow
  // position x size / length, as they do before any Play).
  std::optional<std::shared_ptr<const SongFrames>> source_frames = std::shared_ptr<const SongFrames>();
  std::int32_t end_slider = 0;  // slider position (whole seconds) at the last Set end
  std::int32_t end_offset = 0;
  std::int32_t start_offset = 0;
  // The player's positions (ms) at the last start and end marks; none before the first. The
  // ringtone starts at the song's start until a start mark is set.
  std::optional<std::int32_t> start_position;
  std::optional<std::int32_t> end_position;
  std::vector<WaitingMark> waiting_marks;  // in the order they were set
  std::string played_path;                 // 编辑框1's text at the last Play that opened a song
};

}  // namespace ringlark
