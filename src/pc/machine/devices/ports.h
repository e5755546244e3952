// The processor's input-output ports: the FM chip at 388h/389h and the sound card's DSP.
// Without the sound card (machine::config().soundcard false) nothing answers: writes are
// lost and reads give FFh, as on an empty ISA bus.
#pragma once
#include <cstdint>
#include <vector>

namespace machine {

void port_out(uint16_t port, uint8_t value);
uint8_t port_in(uint16_t port);

// A record of port accesses, for checking the order in which a program probes hardware.
struct PortAccess {
  bool out;
  uint16_t port;
  uint8_t value;
  bool operator==(const PortAccess&) const = default;
};
void port_log_start();
std::vector<PortAccess> port_log_take();  // ends the record
void port_log_reset();                    // power-on: no record

}  // namespace machine
