#include "pc/host/headless/headless.h"

#include "pc/host/common/run_end.h"
#include "pc/host/common/script.h"
#include "pc/host/host.h"
#include "pc/machine/clock.h"
#include "pc/machine/halt.h"

namespace host::headless {
namespace {

void pump() {}

// Nothing happens by itself on a machine without a user: the script is the only input.
void wait_for_input(bool) {
  if (!script_input_point()) machine::halt(3);
}

void sleep_until(int64_t) {}

int finish(int status) { return finish_run(status); }

}  // namespace

void install() {
  machine::clock_set_virtual(true);
  host::install(Driver{pump, wait_for_input, sleep_until, finish});
}

}  // namespace host::headless
