#include "platform/gui_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <utility>

namespace ringlark {

void post_to_gui_thread(std::function<void()> task) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
}

}  // namespace ringlark
