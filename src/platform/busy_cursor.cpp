/*
 * A static flag keeps Qt's override-cursor stack at most one deep, so one call with false always
 * restores the cursor.
 */
#include "platform/busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace ringlark {

void show_busy_cursor(bool busy) {
  static bool shown = false;
  if (busy == shown) return;
  shown = busy;
  if (busy) {
    QApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
  } else {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace ringlark
