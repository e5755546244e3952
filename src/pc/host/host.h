// The host under the emulated PC: a window (SDL) or none (headless). It fills in the
// machine's host link; the harness installs one.
#pragma once
#include <cstdint>
#include <string>

#include "pc/machine/host_link.h"

namespace host {

// The machine's link to its host (pc/machine/host_link.h), as the hosts fill it in.
using Driver = machine::HostLink;

void install(const Driver& driver);
const Driver& driver();

// The harness asks the program for its state through this (the `state` command).
using StateWriter = std::string (*)();
void set_state_writer(StateWriter writer);
std::string write_state();

}  // namespace host
