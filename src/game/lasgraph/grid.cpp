// The board grid, the editor's tray columns beside it, and clearing one square.
#include "lasgraph/graphics.h"
#include "lasgraph/primitives.h"
#include "lasgraph/state.h"
#include "mouselib/mouselib.h"
#include "pc/graph/graph.h"

void BUILDGRID() {
  graph::SETCOLOR(GRIDLINECOLOR);
  // Positions in 16-bit arithmetic, like every square position.
  const int16_t PITCH = BOXSIZE + 1;
  const int16_t LAST = 8 * BOXSIZE + 8;  // the board's far edge, from its origin

  for (int16_t I = 0; I <= 8; I++) {
    LINE(GRIDSTARTX, int16_t(GRIDSTARTY + I * PITCH), int16_t(GRIDSTARTX + LAST),
         int16_t(GRIDSTARTY + I * PITCH));
    LINE(int16_t(GRIDSTARTX + I * PITCH), GRIDSTARTY, int16_t(GRIDSTARTX + I * PITCH),
         int16_t(GRIDSTARTY + LAST));
  }

  if (EDIT) {
    // The trays: columns -2 and 9, rows 1 to 7, each a square away from the board.
    for (int16_t I = 1; I <= 8; I++) {
      LINE(int16_t(GRIDSTARTX - 2 * BOXSIZE - 2), int16_t(GRIDSTARTY + I * PITCH),
           int16_t(GRIDSTARTX - BOXSIZE - 1), int16_t(GRIDSTARTY + I * PITCH));
    }
    for (int16_t I = 1; I <= 2; I++) {
      LINE(int16_t(GRIDSTARTX - I * PITCH), int16_t(GRIDSTARTY + PITCH),
           int16_t(GRIDSTARTX - I * PITCH), int16_t(GRIDSTARTY + LAST));
    }
    for (int16_t I = 1; I <= 8; I++) {
      LINE(int16_t(GRIDSTARTX + 9 * BOXSIZE + 9), int16_t(GRIDSTARTY + I * PITCH),
           int16_t(GRIDSTARTX + 10 * BOXSIZE + 10), int16_t(GRIDSTARTY + I * PITCH));
    }
    for (int16_t I = 9; I <= 10; I++) {
      LINE(int16_t(GRIDSTARTX + I * PITCH), int16_t(GRIDSTARTY + PITCH),
           int16_t(GRIDSTARTX + I * PITCH), int16_t(GRIDSTARTY + LAST));
    }
  }
}

void ERASEGRID(int16_t X, int16_t Y, int16_t COLOR) {
  HIDEMOUSEPOINTER();
  const int16_t LEFT = GRIDSTARTX + X * (BOXSIZE + 1);
  const int16_t TOP = GRIDSTARTY + Y * (BOXSIZE + 1);
  graph::SETFILLSTYLE(graph::SOLIDFILL, COLOR);
  graph::BAR(LEFT + 1, TOP + 1, LEFT + BOXSIZE - 1, TOP + BOXSIZE - 1);
  SHOWMOUSEPOINTER();
}
