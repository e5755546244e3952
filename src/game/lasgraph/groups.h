// The three adapter groups that fix the panels' screen positions: the 4-colour 320 x 200
// modes (drivers 1, 2, 8), EGA 640 x 350 (3, 4) and VGA 640 x 480 (9, 6).
#pragma once
#include <cstdint>

#include "lasgraph/state.h"

constexpr uint8_t NOGROUP = 0, FOURCOLOURGROUP = 1, EGAGROUP = 2, VGAGROUP = 3;

inline uint8_t ADAPTERGROUP() {
  switch (GD) {
    case 1: case 2: case 8: return FOURCOLOURGROUP;
    case 3: case 4: return EGAGROUP;
    case 9: case 6: return VGAGROUP;
    default: return NOGROUP;  // drivers the game never runs on have no panel positions
  }
}
