#include "harness/outside.h"

#include <algorithm>

#include "harness/capture.h"
#include "harness/network.h"
#include "harness/record.h"
#include "harness/run_end.h"
#include "harness/script.h"
#include "pc/host/common/snapshot.h"
#include "pc/host/host.h"
#include "pc/host/sdl/sdl_host.h"
#include "pc/machine/bios/keyboard.h"
#include "pc/machine/devices/clock.h"
#include "lasgraph/state.h"
#include "seat/board_view.h"
#include "seat/hints.h"
#include "seat/thinking.h"
#include "seat/netplay.h"
#include "seat/seat.h"

namespace harness {
namespace {

int64_t seat_wait_end_us = -1;  // a seat (the computer) is thinking or keeping its pace
int64_t hint_wait_end_us = -1;  // a hint is thought about or shown

// The window's sign that the computer thinks: after half a second of it, while the board
// waits for it (not in a menu, nor once the game is over).
constexpr int64_t BUSY_AFTER_US = 500000;
void show_busy_sign() {
  const int64_t since = seat::thinking_since_us();
  const bool busy = since >= 0 && machine::now_us() - since >= BUSY_AFTER_US &&
                    seat::board_waits_for(CURRENTPLAYER, false);
  host::sdl::show_busy(busy);
}

// A script stands in for the player; without one, recorded live input is handed over at
// the input point, as a script's would be. In a turn of a seat's player the seat types
// instead; the live player's keys it lets through (the play menu, Alt+Q) come first.
host::InputStep input_point() {
  seat_wait_end_us = hint_wait_end_us = -1;
  show_busy_sign();
  if (recording_input() && record_input_point()) {
    seat::hints_interrupted();
    return host::InputStep::delivered;
  }
  if (seat::netplay_input_point(seat_wait_end_us) == seat::NetStep::waiting) return host::InputStep::waiting;
  // After the link's step, which tells a game between two machines (where hints are refused).
  const seat::HintStep hint = seat::hints_input_point();
  if (hint.held_key) {  // the person's key that ended a hint: the game has it now
    if (!recording_input()) {
      machine::key_push(hint.held_key);
      return host::InputStep::delivered;
    }
    record_key(hint.held_key);
    if (record_input_point()) return host::InputStep::delivered;
  }
  switch (seat::input_point(seat_wait_end_us)) {
    case seat::Step::delivered: return host::InputStep::delivered;
    case seat::Step::waiting: return host::InputStep::waiting;
    case seat::Step::none: break;
  }
  seat_wait_end_us = -1;
  if (hint.busy) hint_wait_end_us = hint.wait_end_us;
  if (script_active()) {
    const host::InputStep step = script_input_point();
    if (step == host::InputStep::delivered) seat::hints_interrupted();
    return step;
  }
  return hint.busy ? host::InputStep::waiting : host::InputStep::none;
}

int64_t wait_end() {
  if (seat_wait_end_us >= 0) return seat_wait_end_us;
  const int64_t script = script_wait_end();
  if (hint_wait_end_us < 0) return script;
  return script < 0 ? hint_wait_end_us : std::min(script, hint_wait_end_us);
}

int ended_with = 0;

int run_ends(int status) {
  ended_with = status;
  seat::leave_seats();  // no thinking goes on past the end
  seat::stop_hints();
  host::sdl::show_busy(false);
  end_network();
  const int process_status = finish_run(status);
  finish_input_record();
  return process_status;
}

bool take_key(uint16_t word) {
  if (seat::takes_key(word)) return true;  // a seat's turn: the key goes nowhere
  if (seat::netplay_takes_key(word)) return true;  // the board waits for the other side
  if (seat::hints_take_key(word)) return true;  // asks for a hint, or ends one
  if (!recording_input()) return false;
  record_key(word);
  return true;
}

bool take_button(uint8_t button, bool down) {
  if (down && seat::takes_button()) return true;
  if (down && seat::hints_take_button()) return true;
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

// A text screen the program ended on that the player must be able to read in the window:
// not the farewell, not the end the player asked for at the wait for another machine, and
// not in a run that a script or the time limit ended.
bool keep_last_screen(std::string& note) {
  if (script_active() || ended_with != 0) return false;
  const std::string text = host::console_text();
  for (const char* chosen : {"I hope you enjoyed Lumenjoust...", CALLED_OFF})
    if (text.rfind(chosen, 0) == 0) return false;
  note = "the program has ended: press a key to close";
  return true;
}

}  // namespace

void install_outside() {
  host::Outside o;
  o.input_point = input_point;
  o.wait_end = wait_end;
  o.program_waits = capture_pump;
  o.run_ends = run_ends;
  o.take_key = take_key;
  o.take_button = take_button;
  o.take_pointer = take_pointer;
  o.pointer_placed = pointer_placed;
  o.keep_last_screen = keep_last_screen;
  host::set_outside(o);
}

}  // namespace harness
