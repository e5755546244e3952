#include "pc/host/host.h"

namespace host {
namespace {
StateWriter state_writer = nullptr;
}  // namespace

void install(const Driver& d) { machine::install_host(d); }
const Driver& driver() { return machine::host_link(); }

void set_state_writer(StateWriter writer) { state_writer = writer; }
std::string write_state() { return state_writer ? state_writer() : std::string("{}"); }

}  // namespace host
