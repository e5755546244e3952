// The display phase of a shot. The beams are drawn in XOR mode, so drawing them a second
// time takes them off again; after a shot that destroyed a king they are drawn in copy
// mode and stay for the end of the game.
#include "lumjoust/laserdisplay.h"

#include "lasgraph/graphics.h"
#include "lasgraph/primitives.h"
#include "lasgraph/state.h"
#include "lumjoust/destroypiece.h"
#include "pc/graph/graph.h"

namespace {

// A point that the tracing never wrote is all zeros; points past the last count as such.
bool UNWRITTEN(const BEAMTABLE& TABLE, int B, int Z) {
  if (Z > MAXPOINTS) return true;
  const LASERPOINT& P = TABLE.LASER[B][Z];
  return P.X == 0 && P.Y == 0;
}

bool SAMEPOINT(const LASERPOINT& P, const LASERPOINT& Q) {
  return P.X == Q.X && P.Y == Q.Y && P.X1 == Q.X1 && P.Y1 == Q.Y1;
}

}  // namespace

void WALKLASERS(const BEAMTABLE& TABLE, bool EMPTYDESTROYED) {
  for (int B = 1; B <= TABLE.LASERS; B++) {
    const bool EMPTYSQUARE = EMPTYDESTROYED && TABLE.DESTROY[B];
    for (int Z = 1; Z <= MAXPOINTS; Z++) {
      const bool END = UNWRITTEN(TABLE, B, Z + 1) && UNWRITTEN(TABLE, B, Z + 2);
      if (!END) {
        // A run that starts where an earlier run of this beam started is the same run
        // again (a beam caught between mirrors); in XOR mode it would cancel itself.
        bool REPEAT = false;
        for (int K = 1; K < Z && !REPEAT; K++)
          REPEAT = SAMEPOINT(TABLE.LASER[B][K], TABLE.LASER[B][Z]);
        if (!REPEAT) {
          const LASERPOINT& FROM = TABLE.LASER[B][Z];
          const LASERPOINT& TO = TABLE.LASER[B][Z + 1];
          LINE(FROM.X, FROM.Y, TO.X, TO.Y);
          LINE(FROM.X1, FROM.Y1, TO.X1, TO.Y1);
        }
      }
      // The run just taken off crossed the destroyed square, which must stay empty.
      if (EMPTYSQUARE) ERASEGRID(TABLE.I[B], TABLE.J[B], 0);
      if (END) break;
    }
  }
}

void SHOWLASERS(const BEAMTABLE& TABLE) {
  if (!GAMEOVER) graph::SETWRITEMODE(graph::XORPUT);
  graph::SETCOLOR(REFLECTORCOLOR);
  WALKLASERS(TABLE, false);

  // The rising laser sound: 450 tones of 1 ms, 1000 Hz to 9980 Hz, beams on the screen.
  for (int16_t FREQ = 1000; FREQ < 10000; FREQ += 20) BEEP(FREQ, 1, true);

  // The debris lines take themselves off only in XOR mode.
  if (GAMEOVER) graph::SETWRITEMODE(graph::XORPUT);
  for (int B = 1; B <= TABLE.LASERS; B++) {
    if (!TABLE.DESTROY[B]) continue;
    DESTROYPIECE(uint8_t(TABLE.I[B]), uint8_t(TABLE.J[B]));
    ERASEGRID(TABLE.I[B], TABLE.J[B], 0);
  }
  if (GAMEOVER) graph::SETWRITEMODE(graph::COPYPUT);

  // XOR: the beams go; copy, after a king fell: they are drawn again and stay.
  WALKLASERS(TABLE, !GAMEOVER);
  graph::SETWRITEMODE(graph::COPYPUT);
}
