#include "pc/machine/seam/host_link.h"

namespace machine {
namespace {

HostLink installed{};

void no_pump() {}
void no_wait(bool) {}
void no_sleep(int64_t) {}
int plain_finish(int status) { return status; }

}  // namespace

void install_host(const HostLink& link) {
  installed = link.pump ? link : HostLink{no_pump, no_wait, no_sleep, plain_finish};
}

const HostLink& host_link() {
  if (!installed.pump) installed = HostLink{no_pump, no_wait, no_sleep, plain_finish};
  return installed;
}

}  // namespace machine
