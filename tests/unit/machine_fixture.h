// What tests of the machine share beyond its power-on (main.cpp): a host whose waits for
// input the test answers itself, and a mouse with its driver in memory. The power-on before
// the next test puts the default host back and takes the mouse and its driver away again.
#pragma once
#include <cstdint>

#include "pc/host/host.h"
#include "pc/machine/bios/mouse_driver.h"
#include "pc/machine/devices/config.h"
#include "pc/machine/devices/mouse.h"

namespace machine_test {

// A host that shows nothing and never sleeps; each time the program waits for input,
// WAIT runs (BLOCKING: the program cannot go on without input).
inline void install_host(void (*wait)(bool blocking)) {
  host::install(host::Driver{[] {}, wait, [](int64_t) {}, [](int status) { return status; }});
}

// A mouse at rest on the machine, its driver loaded.
inline void plug_in_mouse() {
  machine::config().mouse = true;
  machine::host_mouse() = {};
  machine::install_mouse_driver();
}

}  // namespace machine_test
