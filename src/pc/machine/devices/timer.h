// Work that runs from the machine's timer interrupt, such as a resident music driver.
//
// With the virtual clock the work runs whenever the clock moves, up to the new moment and
// before the program sees it. With the real clock a thread of the timer runs it when it is
// due; the work guards what it shares with the program.
#pragma once
#include <cstdint>
#include <limits>

namespace machine {

constexpr int64_t TIMER_IDLE = std::numeric_limits<int64_t>::max();

// Runs everything due up to `up_to_us`; returns the moment the next piece of work is due,
// or TIMER_IDLE.
using TimerWork = int64_t (*)(int64_t up_to_us);

void timer_add(TimerWork work);  // adding twice is adding once
void timer_remove(TimerWork work);

// The work has something new to do, perhaps sooner than it said.
void timer_kick();

// The virtual clock calls this before it moves to `up_to_us`.
void timer_run_until(int64_t up_to_us);

// The moment the next piece of work is due (after running what is due now), or
// TIMER_IDLE: how far an idle virtual clock may jump without skipping anything.
int64_t timer_next_due();

// Power-on: no work installed.
void timer_reset();

// The end of the run: the timer's thread (if one runs) finishes its work and is joined;
// no timer work runs after this.
void timer_stop();

}  // namespace machine
