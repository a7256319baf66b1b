#include "output/save_ringtone.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "core/file_stem.h"
#include "core/same_file.h"
#include "core/text_path.h"
#include "platform/file_write.h"
#include "platform/message_box.h"

namespace ringlark {
namespace {

constexpr const char* title = "保存铃声";

constexpr const char* no_cut_text =
    "还没有铃声可以保存。\n"
    "先播放歌曲，在铃声开始的地方点“设置起点”，在结束的地方点“设置终点”，然后再点“保存铃声”。";

std::string folder_of(const std::string& path) {
  return text_from_path(std::filesystem::absolute(path_from_text(path)).parent_path());
}

// The folder of the song when it still exists; the dialog's own place otherwise.
std::string song_folder_of(const std::string& source) {
  if (source.empty()) return {};
  const std::string folder = folder_of(source);
  std::error_code error;
  return std::filesystem::is_directory(path_from_text(folder), error) ? folder : std::string();
}

}  // namespace

void save_ringtone(Controls& controls, const ProgramState& state) {
  if (state.ringtone_data.empty()) {
    show_information_message(title, no_cut_text);
    return;
  }
  // The cut and its song as they stand now: a song that finishes opening while the dialog is open
  // clears the cut.
  const ByteBuffer ringtone = state.ringtone_data;
  const std::string played = state.played_path;
  FileDialog& dialog = controls.通用对话框2;
  const std::string source = controls.编辑框1.text();
  // Taken before the stem, which may change the current directory.
  const std::string song_folder = song_folder_of(source);
  const std::string proposal = file_stem(source) + " - 铃声";
  // Until a save succeeds the dialog opens beside the song; then where that save went.
  const bool saved_before = !dialog.initial_directory().empty();
  dialog.set_file_name(saved_before || song_folder.empty()
                           ? proposal
                           : text_from_path(path_from_text(song_folder) / path_from_text(proposal)));
  dialog.set_refusal([&source, &played](const std::string& path) {
    if (!same_file(path, source) && !same_file(path, played)) return std::string();
    return "这是正在剪辑的歌曲，铃声不能保存在它上面：\n" + path + "\n请换一个文件名。";
  });
  if (!dialog.show()) return;
  const std::string path = dialog.file_name();
  if (const Result<void, WriteFailure> written = write_file_atomically(path, ringtone); !written) {
    show_error_message(title, "铃声没有保存。\n" + path + "\n" + write_failure_text(written.error()));
    return;
  }
  dialog.set_initial_directory(folder_of(path));
}

}  // namespace ringlark
