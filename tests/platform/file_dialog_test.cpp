/*
 * Tests FileDialog. qt_name_filters turns "name|patterns" pairs into Qt name filters. show() is
 * driven by helpers that answer, cancel or inspect the next modal dialog before it appears. The
 * tests check the resulting file_name, the change of the process's current folder on confirming,
 * how a typed save name becomes a path, the refusal and replace questions, and the settings handed
 * to QFileDialog. The show fixture restores the current folder because a confirmed dialog changes
 * it.
 */
#include "platform/file_dialog.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <filesystem>
#include <string>
#include <vector>

#include "support/file_dialog_answers.h"
#include "support/temp_dir.h"

namespace ringlark {
namespace {

// u8string yields UTF-8 whatever the platform's narrow encoding is, so non-ASCII names keep their
// bytes.
std::string utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// Absolute path with native separators, in UTF-8, the form file_name reports, so comparisons do
// not depend on slash direction.
std::string native(const std::string& path) {
  return QDir::toNativeSeparators(QFileInfo(QString::fromUtf8(path)).absoluteFilePath())
      .toUtf8()
      .toStdString();
}

// The process's current folder, where the dialog's rule leaves it.
std::string current_folder() { return native(utf8(std::filesystem::current_path())); }

TEST(FileDialogFilter, PairsBecomeQtNameFilters) {
  struct Case {
    const char* filter;
    QStringList expected;
  };
  // Names and patterns alternate around '|', patterns within a pair are split on ';' and joined by
  // spaces; trailing empty pairs are dropped, and an empty filter or a lone name gives no filter.
  const Case cases[] = {
      {"mp3文件|*.mp3", {"mp3文件 (*.mp3)"}},
      {"mp3文件|*.mp3||", {"mp3文件 (*.mp3)"}},
      {"音频|*.mp3;*.wav|全部|*.*", {"音频 (*.mp3 *.wav)", "全部 (*.*)"}},
      {"", {}},
      {"a name without a pattern", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(qt_name_filters(c.filter), c.expected) << c.filter;
}

class FileDialogShow : public ::testing::Test {
 protected:
  // Keeps the current folder to restore in the destructor.
  FileDialogShow() : before_(QDir::currentPath()) {}
  ~FileDialogShow() override { QDir::setCurrent(before_); }

  // A file with a non-ASCII name, to exercise UTF-8 paths end to end.
  std::string song() { return dir.write("歌.mp3", "ID3"); }

  testing_support::TempDir dir;
  FileDialog dialog;

 private:
  QString before_;
};

TEST_F(FileDialogShow, ConfirmingGivesTheFullPathAndMakesItsFolderCurrent) {
  const std::string path = song();
  dialog.set_filter("mp3文件|*.mp3");
  dialog.set_initial_directory(utf8(dir.path()));
  // The answer is queued before show(), which blocks while the dialog is modal.
  testing_support::answer_next_file_dialog(path);

  EXPECT_TRUE(dialog.show());
  EXPECT_EQ(dialog.file_name(), native(path));
  EXPECT_EQ(current_folder(), native(utf8(dir.path())));
}

TEST_F(FileDialogShow, CancellingKeepsTheFileNameAndTheCurrentDirectory) {
  dialog.set_initial_directory(utf8(dir.path()));
  dialog.set_file_name("kept.mp3");
  const std::string before = current_folder();
  // The file name set beforehand must survive a cancel untouched.
  testing_support::cancel_next_file_dialog();

  EXPECT_FALSE(dialog.show());
  EXPECT_EQ(dialog.file_name(), "kept.mp3");
  EXPECT_EQ(current_folder(), before);
}

TEST_F(FileDialogShow, ASaveNameIsOneNameAsTypedEndingInTheDefaultExtension) {
  const std::string folder = utf8(dir.path());
  std::filesystem::create_directory(dir.path() / "sub");
  struct Case {
    std::string typed;
    std::string saved;  // in `folder`
  };
  // The default extension is added unless the name already ends in it, in any letter case; other
  // dots, quotes and spaces stay as typed, a relative subfolder resolves against the initial
  // folder, and an absolute path stands as given.
  const Case cases[] = {
      {"新铃声", "新铃声.mp3"},
      {"Mr. Blue Sky - 铃声", "Mr. Blue Sky - 铃声.mp3"},
      {"01. Intro - 铃声", "01. Intro - 铃声.mp3"},
      {"v1.2 ring", "v1.2 ring.mp3"},
      {"ring.mp3", "ring.mp3"},
      {"RING.Mp3", "RING.Mp3"},
      {"ring.mp3.bak", "ring.mp3.bak.mp3"},
      {"my \"live\" song", "my \"live\" song.mp3"},
      {"\"a\" \"b\"", "\"a\" \"b\".mp3"},
      {"  spaced out  ", "  spaced out  .mp3"},
      {"sub/inner", "sub/inner.mp3"},
      {folder + "/sub/absolute", "sub/absolute.mp3"},
  };
  dialog.set_kind(FileDialogKind::save);
  dialog.set_default_extension("mp3");
  dialog.set_initial_directory(folder);
  for (const Case& c : cases) {
    testing_support::answer_next_file_dialog(c.typed);
    EXPECT_TRUE(dialog.show()) << c.typed;
    EXPECT_EQ(dialog.file_name(), native(folder + "/" + c.saved)) << c.typed;
  }
}

TEST_F(FileDialogShow, ARefusedOrNotReplacedNameKeepsTheDialogOpen) {
  const std::string folder = utf8(dir.path());
  const std::string kept = dir.write("kept.mp3", "kept");
  dialog.set_kind(FileDialogKind::save);
  dialog.set_default_extension("mp3");
  dialog.set_initial_directory(folder);
  std::vector<std::string> asked;
  // Called with each full native path chosen; a non-empty text refuses the name with that text, an
  // empty one accepts it.
  dialog.set_refusal([&](const std::string& path) {
    asked.push_back(path);
    return path == native(folder + "/song.mp3") ? "不能覆盖歌曲" : "";
  });
  std::vector<std::string> said;
  // Three names typed in turn: "song" is refused, "kept" exists and is not replaced, so only "new"
  // closes the dialog.
  testing_support::answer_next_file_dialog_in_turn({"song", "kept", "new"}, said);

  EXPECT_TRUE(dialog.show());
  EXPECT_EQ(dialog.file_name(), native(folder + "/new.mp3"));
  EXPECT_EQ(said, (std::vector<std::string>{"不能覆盖歌曲", "“kept.mp3”已经存在。\n要替换它吗？"}));
  EXPECT_EQ(asked, (std::vector<std::string>{native(folder + "/song.mp3"), native(kept),
                                             native(folder + "/new.mp3")}));
}

TEST_F(FileDialogShow, AnOpenDialogShowsOverItsOwnerWithTheSettingsItHolds) {
  QWidget owner;
  dialog.set_owner(&owner);
  dialog.set_title("选择");
  dialog.set_filter("mp3文件|*.mp3");
  dialog.set_initial_directory(utf8(dir.path()));
  QString title;
  QString directory;
  QStringList filters;
  QWidget* parent = nullptr;
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  // Records what the dialog shows as it opens, then rejects it so show() returns false.
  testing_support::when_next_modal<QFileDialog>(std::function<void(QFileDialog&)>([&](QFileDialog& shown) {
    title = shown.windowTitle();
    directory = shown.directory().absolutePath();
    filters = shown.nameFilters();
    parent = shown.parentWidget();
    mode = shown.fileMode();
    shown.reject();
  }));

  EXPECT_FALSE(dialog.show());
  EXPECT_EQ(title, "选择");
  EXPECT_EQ(directory, QDir(QString::fromUtf8(utf8(dir.path()))).absolutePath());
  EXPECT_EQ(filters, QStringList{"mp3文件 (*.mp3)"});
  EXPECT_EQ(parent, &owner);
  // An open-kind dialog only accepts a file that exists.
  EXPECT_EQ(mode, QFileDialog::ExistingFile) << "an opened file must exist";
}

}  // namespace
}  // namespace ringlark
