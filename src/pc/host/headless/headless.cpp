#include "pc/host/headless/headless.h"

#include <algorithm>

#include "pc/host/host.h"
#include "pc/machine/devices/clock.h"
#include "pc/machine/seam/halt.h"
#include "pc/machine/devices/timer.h"

namespace host::headless {
namespace {

void pump() {}

// Nothing happens by itself on a machine without a user: the script is the only input.
// Inside a `wait` the clock jumps to the next moment anything can change (the music
// driver's next event, or the end of the wait), so long waits cost little real time.
void wait_for_input(bool) {
  outside_program_waits();
  switch (outside_input_point()) {
    case InputStep::delivered:
      return;
    case InputStep::waiting: {
      const int64_t now = machine::now_us();
      const int64_t until = std::min(outside_wait_end(), machine::timer_next_due());
      machine::clock_advance_virtual_us(std::max<int64_t>(until - now, 1));
      return;
    }
    case InputStep::none:  // no player at all
    case InputStep::exhausted:
      machine::halt(EXIT_SCRIPT_RAN_OUT);
  }
}

void sleep_until(int64_t) {}

int finish(int status) { return outside_run_ends(status); }

}  // namespace

void install() {
  machine::clock_set_virtual(true);
  host::install(Driver{pump, wait_for_input, sleep_until, finish});
}

}  // namespace host::headless
