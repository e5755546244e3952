/*
 * Routes port accesses to the FM chip or the DSP and, while a record is on, notes them in order.
 * Accesses are noted without a sound card too, so a program's probing shows up either way.
 */
#include "pc/machine/devices/ports.h"

#include "pc/machine/devices/config.h"
#include "pc/machine/sound/opl.h"
#include "pc/machine/sound/soundcard.h"

namespace machine {
namespace {

bool logging = false;
std::vector<PortAccess> log;

void note(bool out, uint16_t port, uint8_t value) {
  if (logging) log.push_back({out, port, value});
}

}  // namespace

void port_out(uint16_t port, uint8_t value) {
  note(true, port, value);
  if (!config().soundcard) return;
  if (port == OPL_ADDRESS_PORT)
    opl_select(value);
  else if (port == OPL_DATA_PORT)
    opl_data(value);
  else
    dsp_out(port, value);
}

uint8_t port_in(uint16_t port) {
  uint8_t value = 0xFF;
  if (config().soundcard) {
    if (port == OPL_ADDRESS_PORT)
      value = opl_status();
    else
      value = dsp_in(port);
  }
  // Noted after the device has answered, so the record holds the value the program gets.
  note(false, port, value);
  return value;
}

void port_log_start() {
  // Clearing here also gives the vector a known state after port_log_take has moved its contents
  // out.
  log.clear();
  logging = true;
}

std::vector<PortAccess> port_log_take() {
  logging = false;
  return std::move(log);
}

void port_log_reset() {
  logging = false;
  log.clear();
}

}  // namespace machine
