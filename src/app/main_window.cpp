#include "app/main_window.h"

#include <string>

#include <QCloseEvent>
#include <QDir>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include "platform/ui_text.h"

// The icons are compiled into this static library; naming their initialiser keeps the linker
// from dropping them. It must be called outside any namespace.
static void load_icon_resources() { Q_INIT_RESOURCE(ringlark); }

namespace ringlark {
namespace {

Qt::WindowFlags window_flags(const WindowDescription& description) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (description.minimize_box) flags |= Qt::WindowMinimizeButtonHint;
  if (description.maximize_box) flags |= Qt::WindowMaximizeButtonHint;
  // Windows only: a thin frame that offers no sizing cursor; other systems ignore the hint.
  if (description.fixed_frame) flags |= Qt::MSWindowsFixedSizeDialogHint;
  return flags;
}

// The first local file that a drag holds, or the empty text: a folder is no song, and a link
// from the web is no file.
QString first_local_file(const QMimeData* data) {
  if (data == nullptr) return {};
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    const QFileInfo file(url.toLocalFile());
    if (!file.isDir()) return QDir::toNativeSeparators(file.absoluteFilePath());
  }
  return {};
}

QIcon icon_from(std::string_view folder) {
  load_icon_resources();
  QIcon icon;
  QDirIterator images(QString::fromUtf8(folder.data(), static_cast<qsizetype>(folder.size())),
                      {QStringLiteral("*.png")});
  while (images.hasNext()) icon.addFile(images.next());
  return icon;
}

}  // namespace

MainWindow::MainWindow(const WindowDescription& description)
    : QWidget(nullptr, window_flags(description)), outer_(description.outer_width, description.outer_height) {
  setWindowTitle(ui_text(description.caption));
  setAcceptDrops(true);
  setWindowIcon(icon_from(description.icon));
  // The description's own left and top are overridden: the window starts centred.
  move(description.left, description.top);
  // Esc closes from whichever control has the focus: a window shortcut goes before the keys
  // that the focused control handles.
  new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close, Qt::WindowShortcut);
  // Creating the native window now lets systems that know their frame before mapping
  // (Windows) report it, so the first fit is already the right one.
  winId();
  fit_outer_frame();
  if (const QScreen* screen = this->screen()) move(centred(screen->geometry(), outer_));
}

void MainWindow::on_created(std::function<void()> handler) { created_ = std::move(handler); }

void MainWindow::raise_created() {
  if (created_) created_();
}

void MainWindow::on_file_dropped(std::function<void()> handler) { file_dropped_ = std::move(handler); }

void MainWindow::on_mark_nudged(std::function<void()> handler) { mark_nudged_ = std::move(handler); }

void MainWindow::raise_mark_nudged(const MarkNudge& nudge) {
  mark_nudge_ = nudge;
  if (mark_nudged_) mark_nudged_();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!first_local_file(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString file = first_local_file(event->mimeData());
  if (file.isEmpty()) return;
  event->acceptProposedAction();
  dropped_file_ = file.toUtf8().toStdString();
  if (file_dropped_) file_dropped_();
}

QPoint MainWindow::centred(const QRect& screen, QSize outer) {
  return {screen.x() + (screen.width() - outer.width()) / 2,
          screen.y() + (screen.height() - outer.height()) / 2};
}

bool MainWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
      fit_outer_frame();
      break;
    default:
      break;
  }
  return handled;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  emit closed();
}

void MainWindow::fit_outer_frame() {
  const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  if (fitted_frame_ == frame) return;
  fitted_frame_ = frame;
  // The frame's top-left stays where centring put it; only the client area changes.
  setFixedSize(outer_.width() - frame.left() - frame.right(), outer_.height() - frame.top() - frame.bottom());
}

}  // namespace ringlark
