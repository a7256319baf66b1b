/*
 * Tests the Timer: it starts stopped; set_period treats negatives as 0, starts on a positive
 * period, restarts only when the period changes, and stops on 0. start_count shows each restart.
 * Ticks reach the on_tick handler through the Qt event loop, and tick_now calls it only while
 * running.
 */
#include "platform/timer.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cstdint>

namespace ringlark {
namespace {

TEST(Timer, StartsStopped) {
  Timer timer;
  EXPECT_EQ(timer.period(), 0);
  EXPECT_FALSE(timer.is_running());
  EXPECT_EQ(timer.start_count(), 0);
}

TEST(Timer, WritingThePeriod) {
  struct Case {
    const char* what;
    std::int32_t before;
    std::int32_t write;
    std::int32_t period;
    bool running;
    bool new_phase;
  };
  const Case cases[] = {
      {"a negative value counts as 0", 0, -5, 0, false, false},
      {"a period above 0 starts it", 0, 1000, 1000, true, true},
      {"the same period keeps the phase", 1000, 1000, 1000, true, false},
      {"another period restarts it", 1000, 1500, 1500, true, true},
      {"0 stops it", 1000, 0, 0, false, false},
      {"a negative value stops it", 500, -1, 0, false, false},
      {"a stopped timer stays stopped on 0", 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    Timer timer;
    timer.set_period(c.before);
    // Read after the first write, so only a restart by the second write is counted.
    const std::int64_t starts = timer.start_count();
    timer.set_period(c.write);
    EXPECT_EQ(timer.period(), c.period) << c.what;
    EXPECT_EQ(timer.is_running(), c.running) << c.what;
    EXPECT_EQ(timer.start_count() != starts, c.new_phase) << c.what;
  }
}

TEST(Timer, TicksCallTheHandler) {
  Timer timer;
  int ticks = 0;
  timer.on_tick([&ticks] { ++ticks; });
  timer.set_period(1);
  // Waits on the event loop in 50 ms slices until two ticks arrive or 5 s pass, so a silent timer
  // fails on the count instead of hanging.
  const QDeadlineTimer give_up(5000);
  while (ticks < 2 && !give_up.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_GE(ticks, 2);
}

TEST(Timer, TickNowDeliversOnlyWhileRunning) {
  Timer timer;
  int ticks = 0;
  timer.on_tick([&ticks] { ++ticks; });
  timer.tick_now();
  timer.set_period(1000);
  timer.tick_now();
  timer.set_period(0);
  timer.tick_now();
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace ringlark
