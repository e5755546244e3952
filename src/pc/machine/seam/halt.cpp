#include "pc/machine/seam/halt.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "pc/machine/seam/host_link.h"
#include "pc/machine/devices/timer.h"
#include "pc/machine/seam/host_processes.h"

namespace machine {
namespace {
constexpr int NO_REQUEST = -1;
std::atomic<int> requested{NO_REQUEST};
bool halting = false;  // the program's thread only
}  // namespace

void request_halt(int status) {
  int none = NO_REQUEST;
  requested.compare_exchange_strong(none, status);
}

void halt_if_requested() {
  const int status = requested.load();
  if (status != NO_REQUEST && !halting) halt(status);  // not again while finishing
}

int halt_request() { return requested.load(); }

void halt(int status) {
  if (halting) std::_Exit(status);  // a failure while finishing: leave at once
  halting = true;
  end_sessions();  // a shell still running ends with the program
  timer_stop();  // the music driver's sequencer stops before anything it writes to goes
  const int process_status = host_link().finish(status);
  std::fflush(nullptr);
  std::exit(process_status);
}

}  // namespace machine
