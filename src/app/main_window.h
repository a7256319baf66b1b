#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QMargins>
#include <QWidget>

#include "app/window_description.h"
#include "playback/mark_moves.h"

namespace ringlark {

// The one window. Its outer size (frame and title bar included) is fixed and it is centred on
// the screen. Where the window system reports its frame, the client area is sized so that the
// outer size comes out right; the frame may only become known once the window is mapped, so the
// fit is redone whenever the reported frame changes.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(const WindowDescription& description);

  // The created event: raised once by start-up after the controls exist, before the window is
  // shown. A later call replaces the handler.
  void on_created(std::function<void()> handler);
  void raise_created();

  // The file dropped event: raised when the user drops a local file on the window, whichever
  // control is under it. The first local file of a drop of several counts; a drop holding no
  // local file, or only folders, is refused. A later call replaces the handler.
  void on_file_dropped(std::function<void()> handler);
  // The path of the file last dropped, in the platform's own spelling; empty before any drop.
  const std::string& dropped_file() const { return dropped_file_; }

  // The mark-nudged event: raised by the mark keys (mark_keys.h), whichever control has the
  // focus. A later call replaces the handler.
  void on_mark_nudged(std::function<void()> handler);
  void raise_mark_nudged(const MarkNudge& nudge);
  // What the last mark key asked for.
  const MarkNudge& mark_nudge() const { return mark_nudge_; }

  // Where centring puts the outer frame: half the screen's spare room, truncated toward zero
  // (negative on a screen smaller than the window).
  static QPoint centred(const QRect& screen, QSize outer);

 signals:
  void closed();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void fit_outer_frame();

  QSize outer_;
  std::optional<QMargins> fitted_frame_;
  std::function<void()> created_;
  std::function<void()> file_dropped_;
  std::string dropped_file_;
  std::function<void()> mark_nudged_;
  MarkNudge mark_nudge_;
};

}  // namespace ringlark
