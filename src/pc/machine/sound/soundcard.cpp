#include "pc/machine/sound/soundcard.h"

namespace machine {
namespace {

constexpr uint16_t RESET = SOUNDCARD_BASE + 0x6;
constexpr uint16_t READ_DATA = SOUNDCARD_BASE + 0xA;
constexpr uint16_t WRITE_STATUS = SOUNDCARD_BASE + 0xC;
constexpr uint16_t READ_STATUS = SOUNDCARD_BASE + 0xE;
constexpr uint8_t READY_BYTE = 0xAA;

bool reset_line = false;
bool data_ready = false;
uint8_t data = 0;

}  // namespace

void dsp_out(uint16_t port, uint8_t value) {
  if (port != RESET) return;  // commands to the DSP are not used by the program
  const bool high = value & 1;
  // The DSP answers the end of a reset pulse with AAh in its read buffer.
  if (reset_line && !high) {
    data = READY_BYTE;
    data_ready = true;
  } else if (high) {
    data_ready = false;
  }
  reset_line = high;
}

uint8_t dsp_in(uint16_t port) {
  switch (port) {
    case READ_STATUS: return data_ready ? 0xFF : 0x7F;
    case READ_DATA: data_ready = false; return data;
    case WRITE_STATUS: return 0x7F;  // always ready to take a command
    case RESET: return 0xFF;
    default: return 0xFF;
  }
}

void dsp_reset() {
  reset_line = data_ready = false;
  data = 0;
}

}  // namespace machine
