// The effect that marks a piece destroyed by the laser: a burst of debris lines with
// tones, drawn twice in XOR mode so that it leaves the screen as it was.
#pragma once
#include <cstdint>

void DESTROYPIECE(uint8_t I, uint8_t J);
