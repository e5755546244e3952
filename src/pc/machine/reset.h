// Power-on for the whole machine: what one run (or one test) did to it is gone.
#pragma once

namespace machine {

// The clock at 0 (virtual), the speaker silent and the FM chip clear with empty logs,
// the keyboard buffer empty, the mouse at rest and its driver gone, memory zeroed (the
// vector table with it), the heap free, the timer's work removed, the configuration
// and the display as at start, the text screen blank.
void reset();

}  // namespace machine
