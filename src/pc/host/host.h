// The host under the emulated PC: a window (SDL) or none (headless). It fills in the
// machine's host link; the harness installs one.
#pragma once
#include <cstdint>
#include <string>

#include "pc/machine/seam/host_link.h"

namespace host {

// The machine's link to its host (pc/machine/seam/host_link.h), as the hosts fill it in.
using Driver = machine::HostLink;

void install(const Driver& driver);
const Driver& driver();

// The statuses a run ends with beside the program's own (0), for whoever runs it from
// outside: a command line or set-up it cannot start with, an input script that ran out
// while the program waited for input, a program that ended with script commands unused,
// and a run cut off by its time limit.
constexpr int EXIT_CANNOT_START = 2;
constexpr int EXIT_SCRIPT_RAN_OUT = 3;
constexpr int EXIT_SCRIPT_UNUSED = 4;
constexpr int EXIT_TIMED_OUT = 124;

// Whoever runs the machine from outside (a test harness, say) plugs in here. It may stand
// in for the player at the input points and look on; the hosts ask it at every input
// point, tell it when the program waits and when the run ends, and offer it the live
// player's input first. Left out, a hook does nothing.
enum class InputStep {
  none,       // nothing stands in for the player: the host waits for the real one
  delivered,  // the outside gave the next input (in the keyboard buffer or the mouse)
  waiting,    // the player does nothing until outside().wait_end(): let time pass
  exhausted,  // the outside has nothing more to give: the run ends, EXIT_SCRIPT_RAN_OUT
};
struct Outside {
  InputStep (*input_point)() = nullptr;
  int64_t (*wait_end)() = nullptr;
  void (*program_waits)() = nullptr;
  int (*run_ends)(int status) = nullptr;  // returns the process status
  // The live player's input, offered before the machine gets it: true when taken (a
  // recording hands it over at the next input point itself).
  bool (*take_key)(uint16_t bios_word) = nullptr;
  bool (*take_button)(uint8_t button, bool down) = nullptr;
  bool (*take_pointer)(int x, int y) = nullptr;
  void (*pointer_placed)() = nullptr;  // the program put the pointer somewhere
  // The run ended on a screen the player has to read: a window keeps it up until a key
  // or the window's close, with `note` in its title.
  bool (*keep_last_screen)(std::string& note) = nullptr;
};
void set_outside(const Outside& outside);

// The hooks, each safe to call when left out.
InputStep outside_input_point();
int64_t outside_wait_end();
void outside_program_waits();
int outside_run_ends(int status);
bool outside_takes_key(uint16_t bios_word);
bool outside_takes_button(uint8_t button, bool down);
bool outside_takes_pointer(int x, int y);
void outside_pointer_placed();
bool outside_keeps_last_screen(std::string& note);

}  // namespace host
