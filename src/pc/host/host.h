// The host under the emulated PC: a window (SDL) or none (headless). The machine calls it
// through this table; main() installs one.
#pragma once
#include <cstdint>
#include <string>

namespace host {

struct Driver {
  // Take window and device events without waiting.
  void (*pump)();
  // The program waits for input: show the picture, then wait for something to happen.
  // `blocking`: the program cannot go on without a key; otherwise return soon.
  void (*wait_for_input)(bool blocking);
  // Sleep in real time until the machine clock reaches `deadline_us` (real hosts only).
  void (*sleep_until)(int64_t deadline_us);
  // The program ends with `status`: write what must be written, return the process status.
  int (*finish)(int status);
};

void install(const Driver& driver);
const Driver& driver();

// The harness asks the program for its state through this (the `state` command).
using StateWriter = std::string (*)();
void set_state_writer(StateWriter writer);
std::string write_state();

}  // namespace host
