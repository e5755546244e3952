// Graphics set-up: mode choice, board layout and colour scheme.
#include "lasgraph/graphics.h"

#include <cmath>

#include "graphlib/graphlib.h"
#include "lasgraph/state.h"
#include "pc/graph/graph.h"

void INITGRAPHICS(int16_t DRIVER, int16_t MODE) {
  switch (DRIVER) {
    case 6: MODE = 0; break;
    case 1: case 2: case 3: case 4: case 8: MODE = 1; break;
    case 9: MODE = 2; break;
    default: break;
  }

  GRAPHICSMODE(DRIVER, MODE);

  // Extended precision; the layout rounds to nearest with ties to even, which puts the
  // board one pixel right of a truncated centre (127.5 -> 128).
  BOXSIZE = int16_t(std::trunc((REALTYPE(graph::GETMAXY()) - 8) / 10));
  GRIDSTARTX = int16_t(std::nearbyint(
      (REALTYPE(graph::GETMAXX()) + 1 - (8 * REALTYPE(BOXSIZE) + 9)) / 2));
  GRIDSTARTY = int16_t(std::nearbyint(10 * REALTYPE(BOXSIZE) / 23));

  switch (DRIVER) {
    case 1: case 2: case 8:
      GRIDLINECOLOR = 1;
      PLAYER1COLOR = 2;
      PLAYER1POINTERCOLOR = 2;
      PLAYER2COLOR = 1;
      PLAYER2POINTERCOLOR = 3;
      REFLECTORCOLOR = 3;
      break;
    case 3: case 4: case 6: case 9:
      GRIDLINECOLOR = 7;
      PLAYER1COLOR = 1;
      PLAYER1POINTERCOLOR = 9;
      PLAYER2COLOR = 4;
      PLAYER2POINTERCOLOR = 12;
      REFLECTORCOLOR = 15;
      break;
    default: break;  // an unknown driver keeps the previous scheme
  }
}
