// The initial position as a new game places it, without the menu and the panels around
// it: for the tests and benchmarks that need a board to work on.
#pragma once
#include "lasgraph/state.h"
#include "lumjoust/initboard.h"

inline void place_initial_position() {
  for (int16_t x = 0; x <= 7; ++x)
    for (int16_t y = 0; y <= 7; ++y) CLEARPIECEDATA(x, y);
  DRAWPAWNS();
  DRAWROOKS();
  DRAWKNIGHTS();
  DRAWBISHOPS();
  DRAWQUEENS();
  DRAWKINGS();
}
