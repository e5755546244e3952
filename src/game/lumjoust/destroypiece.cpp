// The debris burst of a destroyed piece: 60 lines from the middle of its square to random
// points of the screen, each with a tone that follows its colour. The caller has set XOR
// mode, so the second pass takes every line off again.
#include "lumjoust/destroypiece.h"

#include "lasgraph/graphics.h"
#include "lasgraph/primitives.h"
#include "lasgraph/state.h"
#include "pc/crt/crt.h"
#include "pc/crt/random.h"
#include "pc/graph/graph.h"

namespace {

constexpr int DEBRIS = 60;

struct DEBTYPE {
  int X, Y, C;  // far end of the line, and its colour
};

}  // namespace

void DESTROYPIECE(uint8_t I, uint8_t J) {
  const REALTYPE X = GRIDSTARTX + I * BOXSIZE + I + BOXSIZE / 2.0L;
  const REALTYPE Y = GRIDSTARTY + J * BOXSIZE + J + BOXSIZE / 2.0L;

  crt::RANDOMIZE();
  DEBTYPE DEB[DEBRIS];
  for (DEBTYPE& D : DEB) {
    D.X = crt::RANDOM(graph::GETMAXX());
    D.Y = crt::RANDOM(graph::GETMAXY());
    // Colours 1 .. GETMAXCOLOR - 1: never the background, never the brightest colour.
    D.C = 1 + crt::RANDOM(graph::GETMAXCOLOR() - 1);
  }

  for (int PASS = 1; PASS <= 2; PASS++) {
    for (const DEBTYPE& D : DEB) {
      graph::SETCOLOR(D.C);
      LINE(X, Y, D.X, D.Y);
      BEEP(int16_t(D.C * 100), 5, false);  // sounds on until the next line's tone
    }
  }

  crt::NOSOUND();
  CLEARPIECEDATA(I, J);
  graph::SETCOLOR(REFLECTORCOLOR);
}
