/*
 * Puts the song's path into 编辑框1's text, replacing what was there.
 */
#include "app/song_given.h"

namespace ringlark {

void take_song_path(Controls& controls, const std::string& path) { controls.编辑框1.set_text(path); }

}  // namespace ringlark
