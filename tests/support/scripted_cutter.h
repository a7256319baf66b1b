#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "platform/ringtone_cutter.h"

namespace ringlark::testing_support {

// A cutter that makes each cut at once, inside cut(), unless it is deferred: then the newest
// order waits until the test finishes it, as a cut on its way would.
class ScriptedCutter : public RingtoneCutter {
 public:
  void cut(CutOrder order, std::function<void(ReadResult)> done) override {
    ++orders;
    waiting = Waiting{std::move(order), std::move(done)};
    if (!deferred) finish();
  }
  void forget() override { waiting.reset(); }

  // Makes the waiting cut and gives it; false when none waits.
  bool finish() {
    if (!waiting) return false;
    Waiting cut = std::move(*waiting);
    waiting.reset();
    cut.done(make_cut(cut.order));
    return true;
  }

  struct Waiting {
    CutOrder order;
    std::function<void(ReadResult)> done;
  };
  bool deferred = false;
  int orders = 0;
  std::optional<Waiting> waiting;
};

}  // namespace ringlark::testing_support
