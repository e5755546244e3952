#include "pc/host/host.h"

namespace host {
namespace {

Driver installed{};
StateWriter state_writer = nullptr;

void no_pump() {}
void no_wait(bool) {}
void no_sleep(int64_t) {}
int plain_finish(int status) { return status; }

}  // namespace

void install(const Driver& d) { installed = d; }

const Driver& driver() {
  if (!installed.pump) installed = Driver{no_pump, no_wait, no_sleep, plain_finish};
  return installed;
}

void set_state_writer(StateWriter writer) { state_writer = writer; }
std::string write_state() { return state_writer ? state_writer() : std::string("{}"); }

}  // namespace host
