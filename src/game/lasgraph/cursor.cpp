// The cursor frame: a rectangle on the grid lines around the cursor square.
#include "lasgraph/input.h"
#include "lasgraph/primitives.h"
#include "lasgraph/state.h"
#include "mouselib/mouselib.h"
#include "pc/graph/graph.h"

void DRAWPOINTER(int16_t X, int16_t Y, uint8_t COLOR) {
  HIDEMOUSEPOINTER();
  graph::SETCOLOR(COLOR);
  const int16_t L = int16_t(BOXSIZE * X + GRIDSTARTX + X);
  const int16_t T = int16_t(BOXSIZE * Y + GRIDSTARTY + Y);
  RECTANGLE(L, T, L + BOXSIZE + 1, T + BOXSIZE + 1);
  SHOWMOUSEPOINTER();
}

// Grid-line colour puts the grid back.
void ERASEPOINTER(int16_t X, int16_t Y) { DRAWPOINTER(X, Y, GRIDLINECOLOR); }
