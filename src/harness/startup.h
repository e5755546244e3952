// Sets up the emulated PC and the harness from the options, before the program runs.
#pragma once
#include "harness/options.h"

namespace harness {

// Returns 0 when the machine is ready, otherwise the process status to leave with
// (the reason has been written to standard error).
int start_machine(const Options& options);

}  // namespace harness
