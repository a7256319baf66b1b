#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/byte_buffer.h"
#include "core/song_frames.h"

namespace ringlark {

// What the handlers share for the whole run, at its start values. Each field keeps its last
// value until a handler writes it again; Play of another song clears the marks and the cut.
struct ProgramState {
  ByteBuffer ringtone_data;  // the last cut, written by Set end, saved by Save
  double source_size = 0.0;  // byte count of the source at the last Play
  // The frames of the song at the last Play, where the marks find their bytes: they may still be
  // scanned; none when the player could not tell them.
  SongFramesFuture source_frames;
  std::int32_t end_slider = 0;  // slider position (whole seconds) at the last Set end
  std::int32_t end_offset = 0;
  std::int32_t start_offset = 0;
  // The song's position (ms) at the start mark, which the ringtone starts at: the song's start
  // until Set start; none when the start mark lay outside the song.
  std::optional<std::int32_t> start_position = 0;
  std::string played_path;  // 编辑框1's text at the last Play that opened a song
};

}  // namespace ringlark
