// Text style over the kernel's fonts: the stroked ones are registered before use.
#pragma once
#include <cstdint>

// FONT 0 is the built-in bitmap font; 1 triplex, 2 small, 3 sans serif, 4 gothic.
void SETTEXTSTYLE(uint16_t FONT, uint16_t DIRECTION, uint16_t CHARSIZE);
