/*
 * Keeps the machine's time, virtual or real, and derives waits and the time of day from it.
 * wait_ms turns a length into a deadline and hands it to wait_until_us. With the virtual clock,
 * timer work due by the new moment runs first and the counter moves after it; with the real clock
 * the host sleeps instead.
 */
#include "pc/machine/devices/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

#include "pc/machine/seam/host_link.h"
#include "pc/machine/seam/input.h"
#include "pc/machine/devices/timer.h"

namespace machine {
namespace {

bool virtual_clock = false;
std::atomic<int64_t> virtual_now{0};
const auto power_on = std::chrono::steady_clock::now();

// The deadline of the latest wait, while waits follow each other.
int64_t chain_deadline = -1;

// A wait that starts this soon after the previous deadline continues its chain.
constexpr int64_t CHAIN_SLACK_US = 20000;

}  // namespace

void clock_set_virtual(bool is_virtual) { virtual_clock = is_virtual; }
bool clock_is_virtual() { return virtual_clock; }

int64_t now_us() {
  if (virtual_clock) return virtual_now.load(std::memory_order_relaxed);
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now() - power_on)
      .count();
}

void wait_until_us(int64_t deadline_us) {
  if (virtual_clock) {
    // The virtual clock does not go back here: a deadline already reached runs no timer work and
    // leaves the counter alone.
    if (deadline_us > virtual_now.load()) {
      timer_run_until(deadline_us);  // the timer interrupt's work happens on the way
      virtual_now.store(deadline_us);
    }
    return;
  }
  if (deadline_us > now_us()) host_link().sleep_until(deadline_us);
}

void wait_ms(uint32_t ms) {
  note_activity();
  const int64_t now = now_us();
  int64_t start = now;
  // Time lost between waits is made up: after a deadline of 50000, a 2 ms wait begun at 50700 ends
  // at 52000. A start before the old deadline, or 20000 or more after it, begins a new chain at
  // the present moment.
  if (chain_deadline >= 0 && now >= chain_deadline && now - chain_deadline < CHAIN_SLACK_US)
    start = chain_deadline;
  chain_deadline = start + int64_t(ms) * 1000;
  wait_until_us(chain_deadline);
}

void clock_break_chain() { chain_deadline = -1; }

// The choice between virtual and real time survives this; only the counter and the chain go back.
void clock_reset() {
  virtual_now.store(0);
  chain_deadline = -1;
}

void clock_advance_virtual_us(int64_t us) {
  // Timer work runs before the counter moves, as in wait_until_us, so now_us still gives the old
  // moment to that work.
  if (virtual_clock && us > 0) {
    timer_run_until(virtual_now.load() + us);
    virtual_now.fetch_add(us);
  }
  clock_break_chain();
}

namespace {

constexpr int64_t DAY_US = int64_t(24) * 3600 * 1000000;
constexpr int64_t TICK_PERIODS = 65536;

int64_t host_local_time_of_day_us() {
  // Seconds and microseconds both come from this one reading; two readings could straddle a second
  // and disagree.
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const int64_t micros =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() %
      1000000;
  return ((int64_t(local.tm_hour) * 60 + local.tm_min) * 60 + local.tm_sec) * 1000000 + micros;
}

}  // namespace

TimeOfDay time_of_day() {
  const int64_t us = virtual_clock ? (VIRTUAL_START_OF_DAY_US + now_us()) % DAY_US
                                   : host_local_time_of_day_us();
  // Whole ticks since midnight; the time shown is the moment that tick began, to the
  // nearest hundredth.
  const int64_t ticks = us * PIT_HZ / (TICK_PERIODS * 1000000);
  // At the virtual start, noon, 786520 whole ticks have passed and the last began at 43199998927
  // us. Rounding to the nearest hundredth shows 12:00:00.00, where cutting off would show
  // 11:59:59.99.
  const int64_t tick_us = ticks * TICK_PERIODS * 1000000 / PIT_HZ;
  const int64_t centis = (tick_us + 5000) / 10000;
  return {int(centis / 360000), int(centis / 6000 % 60), int(centis / 100 % 60), int(centis % 100)};
}

}  // namespace machine
