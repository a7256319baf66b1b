#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/marks.h"
#include "platform/audio/background_worker.h"

namespace ringlark {

// Makes the cuts that the marks order, away from the thread that orders them: reading the song's
// bytes must never hold up the window. Only the newest order counts: an older one that has not
// started yet is dropped, and no older result is given.
class RingtoneCutter {
 public:
  virtual ~RingtoneCutter() = default;

  // Makes the cut of `order` and gives it, or why the song could not be read, to `done` on the
  // thread that uses the cutter.
  virtual void cut(CutOrder order, std::function<void(ReadResult)> done) = 0;
  // No result of the orders given so far will be given.
  virtual void forget() = 0;
};

// The cutter on a thread of its own.
class BackgroundCutter final : public RingtoneCutter {
 public:
  // Runs a function later on the thread that uses the cutter: how its results reach that thread.
  using Post = std::function<void(std::function<void()>)>;

  explicit BackgroundCutter(Post post);
  ~BackgroundCutter() override;  // gives no result any more
  BackgroundCutter(const BackgroundCutter&) = delete;
  BackgroundCutter& operator=(const BackgroundCutter&) = delete;

  void cut(CutOrder order, std::function<void(ReadResult)> done) override;
  void forget() override;

 private:
  Post post_;
  std::atomic<std::uint64_t> newest_ = 0;    // the number of the order that counts
  std::shared_ptr<BackgroundCutter*> self_;  // results hold it weakly: gone with the cutter
  BackgroundWorker worker_;                  // last: its tasks use everything above
};

}  // namespace ringlark
