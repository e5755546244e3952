#include "pc/host/headless/headless.h"

#include <algorithm>

#include "pc/host/common/capture.h"
#include "pc/host/common/run_end.h"
#include "pc/host/common/script.h"
#include "pc/host/host.h"
#include "pc/machine/clock.h"
#include "pc/machine/halt.h"
#include "pc/machine/timer.h"

namespace host::headless {
namespace {

void pump() {}

// Nothing happens by itself on a machine without a user: the script is the only input.
// Inside a `wait` the clock jumps to the next moment anything can change (the music
// driver's next event, or the end of the wait), so long waits cost little real time.
void wait_for_input(bool) {
  capture_pump();
  switch (script_input_point()) {
    case ScriptStep::delivered:
      return;
    case ScriptStep::waiting: {
      const int64_t now = machine::now_us();
      const int64_t until = std::min(script_wait_end(), machine::timer_next_due());
      machine::clock_advance_virtual_us(std::max<int64_t>(until - now, 1));
      return;
    }
    case ScriptStep::exhausted:
      machine::halt(3);
  }
}

void sleep_until(int64_t) {}

int finish(int status) { return finish_run(status); }

}  // namespace

void install() {
  machine::clock_set_virtual(true);
  host::install(Driver{pump, wait_for_input, sleep_until, finish});
}

}  // namespace host::headless
