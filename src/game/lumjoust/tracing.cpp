// The tracing of a laser shot. Beams are traced one after another in table order; beams
// that bishops split off go to the end of the table and are traced after all that were
// there before them.
#include "lumjoust/tracing.h"

#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "lumjoust/beamrules.h"
#include "pc/graph/graph.h"

namespace {

// The first king of the current player, searching column by column, each from the top.
bool FINDKING(int16_t& I, int16_t& J) {
  for (int16_t X = 0; X <= 7; X++)
    for (int16_t Y = 0; Y <= 7; Y++)
      if (PIECEDATA[X][Y].PIECE == 6 && PIECEDATA[X][Y].PLAYER == CURRENTPLAYER) {
        I = X;
        J = Y;
        return true;
      }
  return false;
}

// The king's beam starts FROMSIDE inside the edge of its square that the king faces,
// on the centre line.
void STARTKINGBEAM(BEAMTABLE& TABLE, REALTYPE FROMSIDE) {
  const REALTYPE B = BOXSIZE, HALF = B / 2;
  const REALTYPE XS = SQUAREX(TABLE.I[1]), YS = SQUAREY(TABLE.J[1]);
  TABLE.DIR[1] = PIECEDATA[TABLE.I[1]][TABLE.J[1]].ROTATION;
  LASERPOINT& P = TABLE.LASER[1][1];
  switch (TABLE.DIR[1]) {
    case 1: P = {XS + HALF, YS + FROMSIDE, XS + HALF + 1, YS + FROMSIDE}; break;
    case 2: P = {XS + B - FROMSIDE, YS + HALF, XS + B - FROMSIDE, YS + HALF + 1}; break;
    case 3: P = {XS + HALF, YS + B - FROMSIDE, XS + HALF + 1, YS + B - FROMSIDE}; break;
    case 4: P = {XS + FROMSIDE, YS + HALF, XS + FROMSIDE, YS + HALF + 1}; break;
    default: break;  // a king without a facing: the beam ends at once
  }
}

bool ONBOARD(int16_t I, int16_t J) { return I >= 0 && I <= 7 && J >= 0 && J <= 7; }

// One square further: P, the beam's last point, goes to the far edge of the new square, or
// to the border of the board when the beam leaves it; then the piece there has its say.
// Returns QUITLASER.
bool STEPBEAM(BEAMTABLE& TABLE, int BEAM) {
  const uint8_t DIR = TABLE.DIR[BEAM];
  switch (DIR) {
    case 1: TABLE.J[BEAM]--; break;
    case 2: TABLE.I[BEAM]++; break;
    case 3: TABLE.J[BEAM]++; break;
    case 4: TABLE.I[BEAM]--; break;
  }
  const int16_t I = TABLE.I[BEAM], J = TABLE.J[BEAM];
  LASERPOINT& P = TABLE.LASER[BEAM][TABLE.T[BEAM]];
  const LASERPOINT& Q = TABLE.LASER[BEAM][TABLE.T[BEAM] - 1];
  const REALTYPE B = BOXSIZE;
  const REALTYPE XS = SQUAREX(I), YS = SQUAREY(J);
  bool QUITLASER = false;

  if (!ONBOARD(I, J)) {
    QUITLASER = true;
    switch (DIR) {
      case 1: P = {Q.X, REALTYPE(GRIDSTARTY), Q.X1, REALTYPE(GRIDSTARTY)}; break;
      case 2: {
        const REALTYPE RIGHT = graph::GETMAXX() - GRIDSTARTX;
        P = {RIGHT, Q.Y, RIGHT, Q.Y1};
        break;
      }
      case 3: {
        const REALTYPE BOTTOM = GRIDSTARTY + 8 * B + 8;
        P = {Q.X, BOTTOM, Q.X1, BOTTOM};
        break;
      }
      case 4: P = {REALTYPE(GRIDSTARTX), Q.Y, REALTYPE(GRIDSTARTX), Q.Y1}; break;
    }
    return QUITLASER;
  }

  switch (DIR) {
    case 1: P = {Q.X, YS, Q.X1, YS}; break;
    case 2: P = {XS + B, Q.Y, XS + B, Q.Y1}; break;
    case 3: P = {Q.X, YS + B, Q.X1, YS + B}; break;
    case 4: P = {XS, Q.Y, XS, Q.Y1}; break;
  }
  const uint8_t PIECE = PIECEDATA[I][J].PIECE;
  const uint8_t PIECEDIR = PIECEDATA[I][J].ROTATION;
  TABLE.OLDDIR[BEAM] = DIR;
  PIECERULES(TABLE, BEAM, PIECE, PIECEDIR, QUITLASER);
  return QUITLASER;
}

bool DIRECTED(uint8_t DIR) { return DIR >= 1 && DIR <= 4; }

// Follows one beam from its start point to its end.
void TRACEBEAM(BEAMTABLE& TABLE, int BEAM) {
  TABLE.T[BEAM] = 1;
  TABLE.OLDDIR[BEAM] = 0;
  // A beam that a stopped split left without a direction keeps only its start point.
  if (!DIRECTED(TABLE.DIR[BEAM])) return;

  bool QUITLASER = false;
  do {
    // A change of direction keeps the point reached as a corner and begins a new run.
    // A beam with no room for another point ends at its last one, as if it had stopped.
    if (TABLE.OLDDIR[BEAM] != TABLE.DIR[BEAM]) {
      if (TABLE.T[BEAM] == MAXPOINTS) break;
      TABLE.T[BEAM]++;
    }
    QUITLASER = STEPBEAM(TABLE, BEAM);
  } while (!TABLE.DESTROY[BEAM] && !QUITLASER && DIRECTED(TABLE.DIR[BEAM]));

  // A beam that destroyed its piece ends on the centre line of the piece's square.
  if (TABLE.DESTROY[BEAM]) {
    const REALTYPE HALF = REALTYPE(BOXSIZE) / 2;
    LASERPOINT& P = TABLE.LASER[BEAM][TABLE.T[BEAM]];
    const LASERPOINT& Q = TABLE.LASER[BEAM][TABLE.T[BEAM] - 1];
    if (TABLE.OLDDIR[BEAM] == 1 || TABLE.OLDDIR[BEAM] == 3) {
      const REALTYPE Y = SQUAREY(TABLE.J[BEAM]) + HALF;
      P = {Q.X, Y, Q.X1, Y};
    } else {
      const REALTYPE X = SQUAREX(TABLE.I[BEAM]) + HALF;
      P = {X, Q.Y, X, Q.Y1};
    }
  }
}

// The kill goes to the opponent of the piece's owner, whoever fired; the square is
// emptied before the next beam is traced, so later beams pass through it.
void REMOVEDESTROYED(const BEAMTABLE& TABLE, int BEAM) {
  const int16_t I = TABLE.I[BEAM], J = TABLE.J[BEAM];
  const CELLTYPE CELL = PIECEDATA[I][J];
  // An ownerless piece (only a damaged board could hold one) is credited to nobody.
  if (CELL.PLAYER == 1 || CELL.PLAYER == 2)
    UPDATEKILLS(CELL.PIECE, uint8_t(3 - CELL.PLAYER), false, false);
  CLEARPIECEDATA(I, J);
  if (CELL.PIECE == 6) GAMEOVER = true;
}

}  // namespace

bool TRACESHOT(BEAMTABLE& TABLE) {
  CLEARBEAMTABLE(TABLE);
  int16_t I, J;
  if (!FINDKING(I, J)) return false;
  TABLE.I[1] = I;
  TABLE.J[1] = J;
  const REALTYPE FROMSIDE = REALTYPE(BOXSIZE) * 5 / 23;
  TABLE.LASERS = 1;
  TABLE.SKIP = false;

  // LASERS grows while beams are traced; the new ones are taken in turn.
  for (int BEAM = 1; BEAM <= TABLE.LASERS; BEAM++) {
    if (BEAM == 1) STARTKINGBEAM(TABLE, FROMSIDE);
    TRACEBEAM(TABLE, BEAM);
    if (TABLE.DESTROY[BEAM]) REMOVEDESTROYED(TABLE, BEAM);
  }
  return true;
}
