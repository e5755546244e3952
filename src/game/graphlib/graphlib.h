// Choosing the graphics mode for an adapter and registering the driver that serves it.
#pragma once
#include <cstdint>

constexpr int16_t SVGA = 11;     // the 256-colour Super VGA driver
constexpr int16_t HIMODE = -1;   // the highest suitable mode
constexpr int16_t MEDMODE = -2;  // a medium mode
constexpr int16_t LOWMODE = -3;  // the lowest mode

// Registers the driver for GD, turns a negative GM into that driver's mode and enters
// graphics mode. What the kernel makes of GD and GM stays here.
void GRAPHICSMODE(int16_t GD, int16_t GM);
