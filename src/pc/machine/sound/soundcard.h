// The sound card's digital sound processor, as far as a program finds the card by it:
// the reset handshake at base + 6, read-buffer status at base + 0Eh, read data at
// base + 0Ah. The card sits at 220h; other addresses answer nothing (FFh).
#pragma once
#include <cstdint>

namespace machine {

constexpr uint16_t SOUNDCARD_BASE = 0x220;

void dsp_out(uint16_t port, uint8_t value);
uint8_t dsp_in(uint16_t port);

void dsp_reset();  // power-on

}  // namespace machine
