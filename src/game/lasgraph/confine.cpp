// Mouse confinement: to the board during play, to the cursor square while a selected
// piece waits for confirmation, to the whole screen in the board editor. The driver's x
// on the 320-pixel screens is twice the pixel column, hence the doubled limits there.
#include "lasgraph/groups.h"
#include "lasgraph/input.h"
#include "lasgraph/state.h"
#include "mouselib/mouselib.h"
#include "pc/graph/graph.h"

namespace {

void LIMITS(int X1, int Y1, int X2, int Y2) {
  SETMOUSELIMITS(uint16_t(X1), uint16_t(Y1), uint16_t(X2), uint16_t(Y2));
}

}  // namespace

void RESTRICTMOUSE(uint8_t RANGE) {
  if (!MSUCCESS) return;
  const uint8_t GROUP = ADAPTERGROUP();
  if (GROUP == NOGROUP) return;  // other adapters keep the limits they have
  const bool DOUBLED = GROUP == FOURCOLOURGROUP;
  const int L = BOXSIZE * POINTER.X + GRIDSTARTX + POINTER.X;
  const int T = BOXSIZE * POINTER.Y + GRIDSTARTY + POINTER.Y;
  const int MAXX = graph::GETMAXX();
  // The lowest y a range reaches: the control panel stays out of reach.
  const int BOTTOM = GROUP == EGAGROUP ? 294 : 404;

  switch (RANGE) {
    case BOARD:
      if (DOUBLED)
        LIMITS(2 * GRIDSTARTX, GRIDSTARTY, 2 * (MAXX - GRIDSTARTX + 1), 167);
      else
        LIMITS(GRIDSTARTX, GRIDSTARTY, MAXX - GRIDSTARTX, BOTTOM);
      break;
    case SQUARE:
      if (DOUBLED)
        LIMITS(2 * GRIDSTARTX + 2 * BOXSIZE * POINTER.X + POINTER.X + 6, T + 1,
               2 * GRIDSTARTX + 2 * BOXSIZE * POINTER.X + POINTER.X + 2 * BOXSIZE + 2,
               T + BOXSIZE - 2);
      else
        LIMITS(L + 2, T + 1, L + BOXSIZE - 2, T + BOXSIZE - 2);
      break;
    case SCREEN:
      LIMITS(0, 0, 630, DOUBLED ? 190 : BOTTOM);
      break;
    default:
      break;
  }
}
