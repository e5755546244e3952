/*
 * Holds the one shared mouse state, created on first use.
 */
#include "pc/machine/devices/mouse.h"

namespace machine {
HostMouse& host_mouse() {
  static HostMouse m;
  return m;
}
}  // namespace machine
