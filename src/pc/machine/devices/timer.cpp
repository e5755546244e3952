/*
 * Runs the installed timer work, either from the virtual clock's calls or from one thread that
 * sleeps until the next due moment. Both ways go through run_works, which asks each work to catch
 * up and takes the earliest moment returned. The lock guards the list and the flags, and a kick
 * wakes the thread to ask again.
 */
#include "pc/machine/devices/timer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "pc/machine/devices/clock.h"

namespace machine {
namespace {

// Never destroyed, so that nothing the thread may touch goes away at exit before it.
struct Timers {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<TimerWork> works;
  std::thread thread;
  bool stopping = false;
  bool kicked = false;
};
Timers& timers() {
  static Timers* t = new Timers;
  return *t;
}

// The works run from this copy with the lock free, so a work may itself call timer_add,
// timer_remove or timer_kick without blocking on it.
std::vector<TimerWork> snapshot() {
  std::lock_guard<std::mutex> guard(timers().lock);
  return timers().works;
}

int64_t run_works(int64_t up_to_us) {
  // With no work installed the result stays TIMER_IDLE.
  int64_t next = TIMER_IDLE;
  for (TimerWork work : snapshot()) next = std::min(next, work(up_to_us));
  return next;
}

void real_time_thread() {
  Timers& t = timers();
  int64_t next = TIMER_IDLE;
  for (;;) {
    {
      std::unique_lock<std::mutex> guard(t.lock);
      const auto woken = [&] { return t.kicked || t.stopping; };
      // TIMER_IDLE is the largest 64-bit value and no real moment, so it gets a wait without a
      // timeout.
      if (next == TIMER_IDLE) {
        t.changed.wait(guard, woken);
      } else {
        const int64_t delay = next - now_us();
        if (delay > 0) t.changed.wait_for(guard, std::chrono::microseconds(delay), woken);
      }
      if (t.stopping) return;
      // Cleared under the lock before the works run: a kick that comes while they run stays set
      // and ends the next wait at once.
      t.kicked = false;
    }
    next = run_works(now_us());
  }
}

}  // namespace

void timer_add(TimerWork work) {
  Timers& t = timers();
  std::lock_guard<std::mutex> guard(t.lock);
  if (std::find(t.works.begin(), t.works.end(), work) == t.works.end()) t.works.push_back(work);
  if (!clock_is_virtual() && !t.thread.joinable() && !t.stopping) t.thread = std::thread(real_time_thread);
  // The thread may be asleep until a later moment or without limit; the kick makes it ask the new
  // work when it is due.
  t.kicked = true;
  t.changed.notify_all();
}

void timer_remove(TimerWork work) {
  Timers& t = timers();
  std::lock_guard<std::mutex> guard(t.lock);
  t.works.erase(std::remove(t.works.begin(), t.works.end(), work), t.works.end());
}

void timer_kick() {
  Timers& t = timers();
  std::lock_guard<std::mutex> guard(t.lock);
  t.kicked = true;
  t.changed.notify_all();
}

void timer_run_until(int64_t up_to_us) {
  if (clock_is_virtual()) run_works(up_to_us);
}

int64_t timer_next_due() { return run_works(now_us()); }

void timer_stop() {
  Timers& t = timers();
  {
    std::lock_guard<std::mutex> guard(t.lock);
    t.stopping = true;
    t.changed.notify_all();
  }
  // Joined with the lock released, because the thread needs it to wake and see the stop flag.
  if (t.thread.joinable()) t.thread.join();
}

void timer_reset() {
  Timers& t = timers();
  std::lock_guard<std::mutex> guard(t.lock);
  t.works.clear();
}

}  // namespace machine
