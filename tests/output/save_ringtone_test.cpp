/*
 * Checks save_ringtone: with no cut it shows a message and opens no dialog; otherwise it sets up
 * 通用对话框2 with a name built from the song in 编辑框1 and writes state.ringtone_data to the chosen
 * file. Each modal dialog or message box is answered by a callback queued with when_next_modal
 * before save_ringtone runs, since the handler returns only once the modal is closed. The cases
 * cover the proposed name, the added extension, the starting folder, cancelling, refusing to
 * overwrite the song being cut, and failed writes that leave the target untouched.
 */
#include "output/save_ringtone.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/file_read.h"
#include "core/text_path.h"
#include "support/file_dialog_answers.h"
#include "support/handler_test.h"
#include "support/locked_file.h"
#include "support/temp_dir.h"

namespace ringlark {
namespace {

using testing_support::when_next_modal;

class SaveRingtone : public testing_support::HandlerTest {
 protected:
  // Every test starts from a save dialog with a title, an mp3 filter and default extension, and a
  // three-byte cut to save.
  SaveRingtone() {
    FileDialog& dialog = controls.通用对话框2;
    dialog.set_kind(FileDialogKind::save);
    dialog.set_title("保存铃声");
    dialog.set_filter("mp3文件|*.mp3");
    dialog.set_default_extension("mp3");
    state.ringtone_data = {'c', 'u', 't'};
  }

  // Answers the save dialog with `typed`, and "yes" when it asks before overwriting; then runs
  // `after_dialog`. Returns the name that the dialog proposed.
  std::string save_as(
      const std::string& typed, const std::function<void()>& after_dialog = [] {}) {
    std::string proposed;
    // Queued before save_ringtone, because the dialog is modal and the handler is inside it when
    // the callback runs.
    when_next_modal<QFileDialog>([&](QFileDialog& dialog) {
      auto* name_field = dialog.findChild<QLineEdit*>("fileNameEdit");
      proposed = name_field->text().toStdString();
      testing_support::type_name(dialog, typed);
      // The overwrite prompt comes only when the typed file exists and the dialog is set to ask,
      // so the Yes answer is queued only in that case.
      if (std::filesystem::exists(path_from_text(typed)) && controls.通用对话框2.ask_before_overwriting()) {
        when_next_modal<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
      }
      static_cast<QDialog&>(dialog).accept();
      // Runs after the dialog is accepted but before save_ringtone returns, so a test can change
      // state between the dialog and the write.
      after_dialog();
    });
    save_ringtone(controls, state);
    return proposed;
  }

  // Because it ends in a separator, file names are appended with plain +.
  std::string folder = dir.path("");  // ends in a separator
};

TEST_F(SaveRingtone, WritesTheCutAsItStoodWhenSaveWasClicked) {
  // A song that finishes opening while the dialog is open clears the marks and the cut.
  save_as(folder + "ring.mp3", [&] { state.ringtone_data = {}; });
  // The file holds the bytes from before the dialog, so the cut is taken before the dialog opens,
  // not read from state after it.
  EXPECT_EQ(read_whole_file(folder + "ring.mp3"), ByteBuffer({'c', 'u', 't'}));
}

TEST_F(SaveRingtone, ProposesTheStemAndWritesExactlyTheCut) {
  // Only the last extension is dropped: "my.song.mp3" keeps "my.song". A source with no extension,
  // or none at all, leaves only " - 铃声".
  const std::pair<std::string, std::string> proposals[] = {
      {testing_support::native_path("/music/song.mp3"), "song - 铃声"},
      {testing_support::native_path("/music/my.song.mp3"), "my.song - 铃声"},
      {testing_support::native_path("/music/song"), " - 铃声"},
      {"", " - 铃声"},
  };
  for (const auto& [source, proposed] : proposals) {
    controls.编辑框1.set_text(source);
    // Every round saves to the same file, so from the second round on save_as answers Yes to any
    // overwrite prompt.
    EXPECT_EQ(save_as(folder + "ringtone.mp3"), proposed) << source;
    EXPECT_EQ(read_whole_file(folder + "ringtone.mp3"), state.ringtone_data);
  }
}

TEST_F(SaveRingtone, WithoutACutSaysHowToMakeOneAndAsksForNoFile) {
  const std::string existing = dir.write("old.mp3", "an older ringtone");
  controls.编辑框1.set_text(dir.write("song.mp3", "0123456789"));
  state.ringtone_data.clear();
  testing_support::MessageSeen seen;
  testing_support::close_next_message_box(seen);

  save_ringtone(controls, state);

  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "保存铃声");
  for (const char* words : {"还没有铃声", "播放", "设置起点", "设置终点"}) {
    EXPECT_NE(seen.text.find(words), std::string::npos) << seen.text;
  }
  // An empty file_name shows the dialog was never given a proposal.
  EXPECT_EQ(controls.通用对话框2.file_name(), "") << "no dialog was set up";
  EXPECT_EQ(read_whole_file(existing), ByteBuffer({'a', 'n', ' ', 'o', 'l', 'd', 'e', 'r', ' ', 'r', 'i', 'n',
                                                   'g', 't', 'o', 'n', 'e'}));
  // Two entries, old.mp3 and song.mp3 written above; a saved ringtone would make three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "no file written";
}

// Accepting without typing writes "<name> - 铃声.mp3" in the song's folder; a name with a dot such
// as "01. Intro" still gets ".mp3" added.
TEST_F(SaveRingtone, AcceptingTheProposalSavesAnMp3BesideTheSong) {
  std::filesystem::create_directory(dir.path() / "music");
  std::vector<std::string> names{"Mr. Blue Sky", "01. Intro", "歌"};
#ifndef _WIN32  // Windows takes no quotes in file names
  names.push_back("my \"live\" song");
#endif
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string song = dir.write("music/" + name + ".mp3", "0123456789");
    controls.编辑框1.set_text(song);
    // An empty initial directory makes the dialog open beside the song.
    controls.通用对话框2.set_initial_directory("");  // as in a fresh run
    testing_support::when_next_modal<QFileDialog>(
        [](QFileDialog& dialog) { static_cast<QDialog&>(dialog).accept(); });
    save_ringtone(controls, state);
    EXPECT_EQ(read_whole_file(folder + "music/" + name + " - 铃声.mp3"), state.ringtone_data);
  }
}

TEST_F(SaveRingtone, OpensBesideTheSongUntilASaveThenWhereThatSaveWent) {
  for (const char* sub : {"a", "b", "c"}) std::filesystem::create_directory(dir.path() / sub);
  controls.编辑框1.set_text(dir.write("a/song.mp3", "0123456789"));
  std::vector<std::string> opened_in;
  const auto save_in = [&](const std::function<void(QFileDialog&)>& answer) {
    testing_support::when_next_modal<QFileDialog>([&, answer](QFileDialog& dialog) {
      opened_in.push_back(dialog.directory().absolutePath().toStdString());
      answer(dialog);
    });
    save_ringtone(controls, state);
  };
  const auto cancel = [](QFileDialog& dialog) { dialog.reject(); };
  const auto save_to_b = [&](QFileDialog& dialog) {
    testing_support::type_name(dialog, folder + "b/ring");
    static_cast<QDialog&>(dialog).accept();
  };

  save_in(cancel);
  save_in(save_to_b);
  controls.编辑框1.set_text(dir.write("c/other.mp3", "0123456789"));
  save_in(cancel);

  // Qt reports the dialog's folder with forward slashes, so the expected root is converted the
  // same way.
  const std::string root = QDir::fromNativeSeparators(QString::fromStdString(dir.path(""))).toStdString();
  // A cancel leaves the start at the song's folder a; after the save into b, b is used even though
  // the new song lives in c.
  EXPECT_EQ(opened_in, (std::vector<std::string>{root + "a", root + "a", root + "b"}));
  // "ring" was typed without extension, so the file is ring.mp3.
  EXPECT_EQ(read_whole_file(folder + "b/ring.mp3"), state.ringtone_data);
}

TEST_F(SaveRingtone, AddsMp3ToANameTypedWithoutExtension) {
  save_as(folder + "新铃声");
  EXPECT_EQ(read_whole_file(folder + "新铃声.mp3"), state.ringtone_data);
}

TEST_F(SaveRingtone, CancelWritesNothingAndKeepsTheProposal) {
  controls.编辑框1.set_text(testing_support::native_path("/music/song.mp3"));
  testing_support::cancel_next_file_dialog();
  save_ringtone(controls, state);
  // The proposal stays in the dialog after a cancel.
  EXPECT_EQ(controls.通用对话框2.file_name(), "song - 铃声");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(SaveRingtone, NeverOverwritesTheSongBeingCut) {
  const std::string song = dir.write("song.mp3", std::string(10'000, 's'));
  const std::string played = dir.write("played.mp3", std::string(10'000, 'p'));
  state.played_path = played;
  // The cut is 50 bytes of the song itself, so an overwrite would show in the song's contents.
  state.ringtone_data = read_file_part(song, 101, 50).value();
  // The song's path in several spellings (relative, with "./") and the played file, each of which
  // must be refused.
  std::vector<std::string> spellings{song, "song", folder + "./song.mp3", played};
#ifndef _WIN32  // Windows lets only administrators make symbolic links
  std::filesystem::create_symlink(dir.path() / "song.mp3", dir.path() / "link.mp3");
  spellings.push_back(folder + "link.mp3");
#endif
  for (const std::string& typed : spellings) {
    SCOPED_TRACE(typed);
    controls.编辑框1.set_text(song);
    std::vector<std::string> said;
    // The first dialog gets the forbidden spelling and the second gets ring.mp3; said collects the
    // messages, and exactly one is expected.
    testing_support::answer_next_file_dialog_in_turn({typed, folder + "ring.mp3"}, said);
    save_ringtone(controls, state);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said.front().find("正在剪辑的歌曲"), std::string::npos) << said.front();
    EXPECT_EQ(read_whole_file(song), ByteBuffer(10'000, 's'));
    EXPECT_EQ(read_whole_file(played), ByteBuffer(10'000, 'p'));
    EXPECT_EQ(read_whole_file(folder + "ring.mp3"), state.ringtone_data) << "the dialog came back";
    // Removed so the next round's dialog meets no existing ring.mp3.
    std::filesystem::remove(path_from_text(folder + "ring.mp3"));
  }
}

TEST_F(SaveRingtone, AFailedWriteSaysSoAndLeavesTheTargetAsItWas) {
  const std::string kept = dir.write("kept.mp3", "kept");
  controls.通用对话框2.set_ask_before_overwriting(false);  // only the failure speaks
  const auto expect_refused = [&](const std::string& target) {
    SCOPED_TRACE(target);
    testing_support::MessageSeen seen;
    // The message box is queued after the dialog is accepted, so the next modal it catches is the
    // failure message.
    save_as(target, [&seen] { testing_support::close_next_message_box(seen); });
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "保存铃声");
    // The message names the target it could not write.
    EXPECT_NE(seen.text.find(target), std::string::npos) << seen.text;
  };
  {
    const testing_support::LockedFile locked(kept);
    expect_refused(kept);
  }
#ifndef _WIN32  // places that take no file: POSIX permissions and a system folder
  expect_refused("/proc/ringtone.mp3");
  // The folder keeps only read and search permission for its owner, so the save into it has to
  // fail.
  std::filesystem::permissions(dir.path(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  expect_refused(kept);
#endif
  // After every refusal kept.mp3 still holds its four bytes.
  EXPECT_EQ(read_whole_file(kept), ByteBuffer({'k', 'e', 'p', 't'}));
}

}  // namespace
}  // namespace ringlark
