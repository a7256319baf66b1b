#pragma once

#include <memory>

#include "platform/audio/audio_engine.h"
#include "platform/preview_player.h"
#include "platform/song_player.h"

namespace ringlark {

// The two players of a run, made here and nowhere else: the song player (媒体播放1) and the preview player.
// Both sound through `engine`, which must outlive them.
std::unique_ptr<SongPlayer> make_song_player(AudioEngine& engine);
std::unique_ptr<PreviewPlayer> make_preview_player(AudioEngine& engine);

}  // namespace ringlark
