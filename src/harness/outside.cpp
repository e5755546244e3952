#include "harness/outside.h"

#include "harness/capture.h"
#include "harness/record.h"
#include "harness/run_end.h"
#include "harness/script.h"
#include "pc/host/host.h"

namespace harness {
namespace {

// A script stands in for the player; without one, recorded live input is handed over at
// the input point, as a script's would be.
host::InputStep input_point() {
  if (script_active()) {
    return script_input_point();
  }
  if (recording_input() && record_input_point()) return host::InputStep::delivered;
  return host::InputStep::none;
}

int run_ends(int status) {
  const int process_status = finish_run(status);
  finish_input_record();
  return process_status;
}

bool take_key(uint16_t word) {
  if (!recording_input()) return false;
  record_key(word);
  return true;
}

bool take_button(uint8_t button, bool down) {
  if (!recording_input()) return false;
  record_button(button, down);
  return true;
}

bool take_pointer(int x, int y) {
  if (!recording_input()) return false;
  record_pointer(x, y);
  return true;
}

void pointer_placed() {
  if (recording_input()) record_pointer_placed();
}

}  // namespace

void install_outside() {
  host::Outside o;
  o.input_point = input_point;
  o.wait_end = script_wait_end;
  o.program_waits = capture_pump;
  o.run_ends = run_ends;
  o.take_key = take_key;
  o.take_button = take_button;
  o.take_pointer = take_pointer;
  o.pointer_placed = pointer_placed;
  host::set_outside(o);
}

}  // namespace harness
