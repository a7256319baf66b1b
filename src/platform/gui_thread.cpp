#include "platform/gui_thread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace ringlark {

namespace {

// Qt's event queue hands an event over under a lock of its own, which ThreadSanitizer cannot see
// (Qt is not built with it). These two calls tell it of the hand-over as the lock would: what the
// posting thread did before posting happens before the task runs. The task travels in an event
// that is complete before it is handed over, so no part of it is written afterwards.
#if defined(__SANITIZE_THREAD__)
char queue_lock;
void handing_over() { __tsan_release(&queue_lock); }
void taking_over() { __tsan_acquire(&queue_lock); }
#else
void handing_over() {}
void taking_over() {}
#endif

const QEvent::Type kTaskEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class TaskEvent : public QEvent {
 public:
  explicit TaskEvent(std::function<void()> task) : QEvent(kTaskEvent), task_(std::move(task)) {}
  void run() { task_(); }

 private:
  std::function<void()> task_;
};

class TaskRunner : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() != kTaskEvent) return QObject::event(event);
    taking_over();
    static_cast<TaskEvent*>(event)->run();
    return true;
  }
};

// Lives as long as the process, on the application's thread, whichever thread posts first.
TaskRunner& runner() {
  static TaskRunner* const instance = [] {
    auto* made = new TaskRunner;
    made->moveToThread(QCoreApplication::instance()->thread());
    return made;
  }();
  return *instance;
}

}  // namespace

void post_to_gui_thread(std::function<void()> task) {
  auto* event = new TaskEvent(std::move(task));
  handing_over();
  QCoreApplication::postEvent(&runner(), event);
}

}  // namespace ringlark
