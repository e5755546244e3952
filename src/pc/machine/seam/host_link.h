// What the machine needs from whatever it runs on (a window, or nothing): the machine
// defines it, a host fills it in and installs it. The machine knows no host beyond this.
#pragma once
#include <cstdint>

namespace machine {

struct HostLink {
  // Take window and device events without waiting.
  void (*pump)();
  // The program waits for input: show the picture, then wait for something to happen.
  // `blocking`: the program cannot go on without a key; otherwise return soon.
  void (*wait_for_input)(bool blocking);
  // Sleep in real time until the machine clock reaches `deadline_us` (real hosts only).
  void (*sleep_until)(int64_t deadline_us);
  // The program ends with `status`: write what must be written, return the process status.
  int (*finish)(int status);
};

// A link with a null pump is the default one: nothing waits, nothing is shown.
void install_host(const HostLink& link);
const HostLink& host_link();

}  // namespace machine
