#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ringlark {

// A thread of its own that runs tasks one after another, in the order posted: opening and
// scanning songs, which must not hold up the thread that asks for them. An exception that leaves a
// task ends only that task.
class BackgroundWorker {
 public:
  BackgroundWorker();
  // Drops the tasks not yet started and waits for the running one.
  ~BackgroundWorker();
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  void post(std::function<void()> task);
  // Waits until every task posted so far has run.
  void wait_until_idle();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  bool running_ = false;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::thread thread_;  // last, so that it starts after what it uses
};

}  // namespace ringlark
