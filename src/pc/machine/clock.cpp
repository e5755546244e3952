/*
 * Reads time in microseconds from a virtual counter or from the steady clock, and turns waits into
 * absolute deadlines. wait_ms picks the deadline, then wait_until_us lets time reach it, by moving
 * the counter forward or by the host's sleep. The chain of deadlines lasts until a break or a late
 * wait ends it.
 */
#include "pc/machine/clock.h"

#include <atomic>
#include <chrono>

#include "pc/host/host.h"
#include "pc/machine/input.h"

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
    if (deadline_us > virtual_now.load()) virtual_now.store(deadline_us);
    return;
  }
  if (deadline_us > now_us()) host::driver().sleep_until(deadline_us);
}

void wait_ms(uint32_t ms) {
  note_activity();
  const int64_t now = now_us();
  int64_t start = now;
  // With the last deadline at 10000, a 1 ms wait that starts at 10300 ends at 11000, not 11300.
  // One that starts at 30000 or later counts from its own start.
  if (chain_deadline >= 0 && now >= chain_deadline && now - chain_deadline < CHAIN_SLACK_US)
    start = chain_deadline;
  chain_deadline = start + int64_t(ms) * 1000;
  wait_until_us(chain_deadline);
}

void clock_break_chain() { chain_deadline = -1; }

void clock_advance_virtual_us(int64_t us) {
  if (virtual_clock && us > 0) virtual_now.fetch_add(us);
  clock_break_chain();
}

}  // namespace machine
