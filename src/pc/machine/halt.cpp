#include "pc/machine/halt.h"

#include <cstdio>
#include <cstdlib>

#include "pc/machine/host_link.h"
#include "pc/machine/timer.h"
#include "pc/machine/host_processes.h"

namespace machine {

void halt(int status) {
  static bool halting = false;
  if (halting) std::_Exit(status);  // a failure while finishing: leave at once
  halting = true;
  end_sessions();  // a shell still running ends with the program
  timer_stop();  // the music driver's sequencer stops before anything it writes to goes
  const int process_status = host_link().finish(status);
  std::fflush(nullptr);
  std::exit(process_status);
}

}  // namespace machine
