/*
 * Makes the run's two players over one shared audio engine, giving the song player
 * post_to_gui_thread.
 */
#include "app/players.h"

#include "platform/audio/audio_song_player.h"
#include "platform/audio/engine_preview_player.h"
#include "platform/gui_thread.h"

namespace ringlark {

std::unique_ptr<SongPlayer> make_song_player(AudioEngine& engine) {
  return std::make_unique<AudioSongPlayer>(engine, &post_to_gui_thread);
}

std::unique_ptr<PreviewPlayer> make_preview_player(AudioEngine& engine) {
  return std::make_unique<EnginePreviewPlayer>(engine);
}

}  // namespace ringlark
