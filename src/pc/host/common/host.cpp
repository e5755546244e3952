/*
 * Holds the one set of outside hooks and passes each host question or notice to it, while the host
 * driver itself is kept by the machine. A hook left null gets a neutral answer here, so hosts call
 * these functions without testing.
 */
#include "pc/host/host.h"

namespace host {
namespace {
Outside hooks;
}  // namespace

void install(const Driver& d) { machine::install_host(d); }
const Driver& driver() { return machine::host_link(); }

void set_outside(const Outside& outside) { hooks = outside; }

InputStep outside_input_point() { return hooks.input_point ? hooks.input_point() : InputStep::none; }
// With no hook the answer is -1, not a time.
int64_t outside_wait_end() { return hooks.wait_end ? hooks.wait_end() : -1; }
void outside_program_waits() {
  if (hooks.program_waits) hooks.program_waits();
}
// Without a hook the status passes through unchanged.
int outside_run_ends(int status) { return hooks.run_ends ? hooks.run_ends(status) : status; }
bool outside_takes_key(uint16_t word) { return hooks.take_key && hooks.take_key(word); }
bool outside_takes_button(uint8_t button, bool down) {
  return hooks.take_button && hooks.take_button(button, down);
}
bool outside_takes_pointer(int x, int y) { return hooks.take_pointer && hooks.take_pointer(x, y); }
void outside_pointer_placed() {
  if (hooks.pointer_placed) hooks.pointer_placed();
}

bool outside_keeps_last_screen(std::string& note) {
  return hooks.keep_last_screen && hooks.keep_last_screen(note);
}

}  // namespace host
