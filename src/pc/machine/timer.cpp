/*
 * Runs registered work functions, each of which does what is due and returns when it next wants to
 * run. With a real clock, one detached thread sleeps until the earliest of those times or a kick;
 * with a virtual clock, callers drive the works through timer_run_until.
 */
#include "pc/machine/timer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "pc/machine/clock.h"

namespace machine {
namespace {

// Never destroyed: the thread may still be waiting on them while the program exits.
struct Timers {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<TimerWork> works;
  bool thread_started = false;
  bool kicked = false;
};
Timers& timers() {
  static Timers* t = new Timers;
  return *t;
}

// Works run from this copy with the lock released, so a work may take a lock whose holder is
// calling timer_kick without a deadlock.
std::vector<TimerWork> snapshot() {
  std::lock_guard<std::mutex> guard(timers().lock);
  return timers().works;
}

int64_t run_works(int64_t up_to_us) {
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
      if (next == TIMER_IDLE) {
        t.changed.wait(guard, [&] { return t.kicked; });
      } else {
        const int64_t delay = next - now_us();
        if (delay > 0)
          t.changed.wait_for(guard, std::chrono::microseconds(delay), [&] { return t.kicked; });
      }
      // Cleared before the works run, so a kick arriving meanwhile ends the next wait at once.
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
  if (!clock_is_virtual() && !t.thread_started) {
    t.thread_started = true;
    std::thread(real_time_thread).detach();
  }
  t.kicked = true;
  t.changed.notify_all();
}

// A pass that has already copied the list may still call the work after this returns.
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

// Asking also runs whatever is due now, under either clock.
int64_t timer_next_due() { return run_works(now_us()); }

// The thread and thread_started stay, so a later timer_add reuses the thread.
void timer_reset() {
  Timers& t = timers();
  std::lock_guard<std::mutex> guard(t.lock);
  t.works.clear();
}

}  // namespace machine
