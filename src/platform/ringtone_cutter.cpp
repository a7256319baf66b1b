/*
 * Numbers each order, makes its cut on the worker thread, then posts the result back through
 * `post_`; the worker skips, and the posted task drops, any order no longer the newest.
 */
#include "platform/ringtone_cutter.h"

#include <utility>

namespace ringlark {

BackgroundCutter::BackgroundCutter(Post post)
    : post_(std::move(post)), self_(std::make_shared<BackgroundCutter*>(this)) {}

BackgroundCutter::~BackgroundCutter() { forget(); }

void BackgroundCutter::cut(CutOrder order, std::function<void(ReadResult)> done) {
  const std::uint64_t number = ++newest_;
  worker_.post([this, number, order = std::move(order), done = std::move(done)] {
    if (number != newest_) return;
    ReadResult ringtone = make_cut(order);
    post_([self = std::weak_ptr<BackgroundCutter*>(self_), number, done,
           ringtone = std::move(ringtone)]() mutable {
      // If the cutter was destroyed after posting, the weak pointer is empty and `done` is never
      // called.
      const std::shared_ptr<BackgroundCutter*> cutter = self.lock();
      if (cutter && number == (*cutter)->newest_) done(std::move(ringtone));
    });
  });
}

// Makes every pending order's number stale.
void BackgroundCutter::forget() { ++newest_; }

}  // namespace ringlark
