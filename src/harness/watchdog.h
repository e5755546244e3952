// The --timeout bound on a whole run, kept by a thread of its own.
#pragma once

namespace harness {

// From now on the run ends with host::EXIT_TIMED_OUT once `seconds` of real time have
// passed: in order at the program's next input point, or, should it reach none within a
// grace period, at once. Called once, before the program starts.
void start_watchdog(double seconds);

}  // namespace harness
