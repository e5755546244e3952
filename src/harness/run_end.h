// What every host does when the program ends: the exit snapshot and state, the audio
// capture, and the check for script commands left over.
#pragma once

namespace harness {

struct RunSettings {
  bool snapshots_on_exit = false;  // --script or --snap-dir given
  bool state_on_exit = false;      // --script given
};
RunSettings& run_settings();

// Returns the process status for a program that ended with `status`.
int finish_run(int status);

}  // namespace harness
