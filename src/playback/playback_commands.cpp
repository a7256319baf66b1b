/*
 * Handles the playback commands and the player's events. play only asks the player to open the
 * box's path; song_opened then reports a failure or starts playback. When the song opens, it
 * clears the marks if the file differs and empties the frames so that new marks wait.
 * song_length_known sets the length caption and the slider's maximum. Once frames arrive, it
 * places the marks that waited. The pause button's caption is the state that pause_or_resume goes
 * by.
 */
#include "playback/playback_commands.h"

#include <string>

#include "core/clock_text.h"
#include "core/marks.h"
#include "core/same_file.h"
#include "core/truncating_conversion.h"
#include "platform/message_box.h"
#include "playback/captions.h"
#include "playback/mark_commands.h"

namespace ringlark {
namespace {

constexpr std::int32_t clock_period_ms = 1000;

const char* reason_text(OpenResult result) {
  switch (result) {
    case OpenResult::opened:
      break;
    case OpenResult::not_found:
      return "找不到这个文件。";
    case OpenResult::folder:
      return "这是一个文件夹，不是歌曲。";
    case OpenResult::empty:
      return "这个文件是空的（0 字节）。";
    case OpenResult::unreadable:
      return "没有读取这个文件的权限。";
    case OpenResult::not_mpeg_audio:
      return "这个文件不是 MP3 音频。";
    case OpenResult::output_full:
      return "声音输出已满，无法再打开一首歌曲。";
    case OpenResult::mixed_formats:
      return "这首歌由不同格式（采样率或声道数）的片段拼接而成，无法准确标记。";
    case OpenResult::failed:
      return "打开这首歌时出了错：";
  }
  return "";
}

std::string cannot_play_text(const OpenOutcome& opening) {
  // An empty path means no song was chosen yet, so it gets its own text instead of a reason.
  if (opening.path.empty())
    return "还没有选择歌曲。请点“浏览文件”选一首 MP3 歌曲，或在“音乐文件”框里输入它的路径。";
  std::string text = "无法播放这个文件：\n" + opening.path + "\n" + reason_text(opening.result);
  // Only a failure carries a detail, added after its reason.
  if (opening.result == OpenResult::failed) text += "\n" + opening.detail;
  return text;
}

}  // namespace

void browse(Controls& controls) {
  FileDialog& dialog = controls.通用对话框1;
  dialog.set_kind(FileDialogKind::open);
  dialog.set_filter("mp3文件|*.mp3");
  // The box changes only when the dialog is confirmed.
  if (dialog.show()) controls.编辑框1.set_text(dialog.file_name());
}

void play(Controls& controls) { controls.媒体播放1.open(controls.编辑框1.text()); }

void song_opened(Controls& controls, ProgramState& state, RingtoneCutter& cutter,
                 const OpenOutcome& opening) {
  if (opening.result != OpenResult::opened) {
    // A song refused after it opened is closed: its marks go with it.
    if (opening.closed) {
      forget_the_marks(controls, state, cutter);
      // This is a null pointer, not an empty optional. As in SongLength, null means the frames
      // cannot be told, while the reset below means a scan is still under way.
      state.source_frames = std::shared_ptr<const SongFrames>();
    }
    show_error_message("播放音乐", cannot_play_text(opening));
    return;
  }
  // The marks of one song point into other bytes and other seconds of the next.
  if (!same_file(opening.path, state.played_path)) forget_the_marks(controls, state, cutter);
  state.played_path = opening.path;
  // Until its scan ends, marks wait for its frames.
  state.source_frames.reset();
  controls.滑块条1.set_loudness({});
  controls.媒体播放1.play(-1);
  controls.按钮3.set_caption(pause_caption);
  controls.滑块条1.set_position(1);
  controls.时钟1.set_period(clock_period_ms);
}

void song_length_known(Controls& controls, ProgramState& state, RingtoneCutter& cutter,
                       const SongLength& length) {
  controls.标签2.set_caption(clock_text(length.ms, length.ms));
  record_source_size(state, state.played_path);
  // The slider counts whole seconds, truncated: 61500 ms gives 61.
  controls.滑块条1.set_maximum(length.ms / 1000);
  if (length.frames) {
    state.source_frames = *length.frames;
    place_waiting_marks(controls, state, cutter);
  }
}

void song_loudness_grew(Controls& controls, const LoudnessEnvelope& loudness) {
  controls.滑块条1.set_loudness(loudness);
}

void pause_or_resume(Controls& controls) {
  if (controls.按钮3.caption() == pause_caption) {
    controls.媒体播放1.toggle_pause();
    controls.按钮3.set_caption(resume_caption);
  } else {
    controls.媒体播放1.play(-1);
    controls.按钮3.set_caption(pause_caption);
  }
}

void stop(Controls& controls) { controls.媒体播放1.stop_and_rewind(); }

void seek(Controls& controls) {
  const double seconds = static_cast<double>(controls.滑块条1.position());
  // The slider's whole seconds become milliseconds: 61 plays from 61000.
  controls.媒体播放1.play(truncate_to_int32(seconds * 1000.0));
  controls.按钮3.set_caption(pause_caption);
}

}  // namespace ringlark
