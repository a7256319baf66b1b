#include <gtest/gtest.h>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "support/scripted_cutter.h"
#include "support/silent_players.h"
#include "support/temp_dir.h"

namespace ringlark {
namespace {

QUrl file_url(const std::string& path) { return QUrl::fromLocalFile(QString::fromUtf8(path)); }

// A drag entering `target` and dropped there, as the window system delivers it; false when
// no control of the window took the drag.
bool drag_and_drop(QWidget& target, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  // File managers also offer the URLs as text, which an edit box would type in.
  QStringList texts;
  for (const QUrl& url : urls) texts << url.toString();
  data.setText(texts.join(u'\n'));
  const QPoint middle = target.rect().center();
  QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &drop);
  return drop.isAccepted();
}

class FileDropTest : public testing::Test {
 protected:
  void SetUp() override {
    program_ = std::make_unique<Program>(std::make_unique<testing_support::NothingOpenPlayer>(),
                                         std::make_unique<testing_support::SilentPreviewPlayer>(),
                                         std::make_unique<testing_support::ScriptedCutter>(),
                                         std::make_unique<testing_support::ScriptedCutter>());
    ASSERT_TRUE(program_->create_window());
  }
  Controls& controls() { return *program_->controls(); }

  testing_support::TempDir folder_;
  std::unique_ptr<Program> program_;
};

TEST_F(FileDropTest, ADroppedFileGoesIntoTheSourceBoxWhereverItLands) {
  const std::string song = folder_.write("歌 \"live\" v1.2's.mp3", "abc");
  const std::string other = folder_.write("other.mp3", "abc");
  struct Case {
    const char* target;
    QList<QUrl> urls;
  };
  const Case cases[] = {
      {"编辑框1", {file_url(song)}},
      {"按钮2", {file_url(song)}},
      {"滑块条1", {file_url(song)}},
      {"分组框1", {file_url(song), file_url(other)}},                    // several: the first
      {"编辑框1", {QUrl("https://example.org/a.mp3"), file_url(song)}},  // the first local file
      {"编辑框1", {file_url(folder_.path().string()), file_url(song)}},  // a folder is no song
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    controls().编辑框1.set_text("typed.mp3");
    auto* target = program_->window()->findChild<QWidget*>(c.target);
    ASSERT_TRUE(drag_and_drop(*target, c.urls));
    // As Browse: the path only; Play, which would say that the file is no song, is not called.
    EXPECT_EQ(controls().编辑框1.text(), song);
  }
}

TEST_F(FileDropTest, ADropWithoutALocalFileIsRefusedAndChangesNothing) {
  const QList<QUrl> drops[] = {
      {QUrl("https://example.org/a.mp3")},
      {QUrl("smb://server/music/a.mp3")},
      {file_url(folder_.path().string())},
      {},
  };
  for (const QList<QUrl>& urls : drops) {
    SCOPED_TRACE(urls.isEmpty() ? "no URL" : urls.front().toString().toStdString());
    controls().编辑框1.set_text("typed.mp3");
    for (const char* target : {"编辑框1", "按钮1"}) {
      EXPECT_FALSE(drag_and_drop(*program_->window()->findChild<QWidget*>(target), urls));
      EXPECT_EQ(controls().编辑框1.text(), "typed.mp3");
    }
  }
}

}  // namespace
}  // namespace ringlark
