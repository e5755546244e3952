// The rules of the laser, one routine per kind of piece. Relative to the arriving beam a
// piece faces it (PIECEDIR opposite to OLDDIR: the beam comes in through the side the
// piece faces), shows its back (PIECEDIR = OLDDIR), or stands sideways.
#include "lumjoust/beamrules.h"

namespace {

bool VERTICAL(uint8_t DIR) { return DIR == 1 || DIR == 3; }

// A quarter turn anticlockwise on the screen.
uint8_t ANTICLOCKWISE(uint8_t DIR) { return DIR == 1 ? 4 : uint8_t(DIR - 1); }

// The pawn's one mirror is on the side it faces: it sends the beam back along its path,
// from the mirror line FROMTOP inside the edge the beam came through.
void PAWNRULE(BEAMTABLE& TABLE, int BEAM, uint8_t PIECEDIR) {
  const uint8_t OLDDIR = TABLE.OLDDIR[BEAM];
  if (PIECEDIR != OPPOSITE(OLDDIR)) {
    TABLE.DESTROY[BEAM] = true;
    return;
  }
  const REALTYPE B = BOXSIZE;
  const REALTYPE FROMTOP = B * 8 / 23;
  const REALTYPE XS = SQUAREX(TABLE.I[BEAM]), YS = SQUAREY(TABLE.J[BEAM]);
  LASERPOINT& P = TABLE.LASER[BEAM][TABLE.T[BEAM]];
  TABLE.DIR[BEAM] = OPPOSITE(OLDDIR);
  switch (OLDDIR) {
    case 1: P.Y = P.Y1 = YS + B - FROMTOP - 1; break;
    case 2: P.X = P.X1 = XS + FROMTOP - 1; break;
    case 3: P.Y = P.Y1 = YS + FROMTOP - 1; break;
    case 4: P.X = P.X1 = XS + B - FROMTOP + 1; break;
  }
}

// A rook's mirrors are on the side it faces and the side a quarter turn anticlockwise from
// it; a beam that comes in through one leaves through the other, turning at the centre.
void ROOKRULE(BEAMTABLE& TABLE, int BEAM, uint8_t PIECEDIR) {
  const uint8_t OLDDIR = TABLE.OLDDIR[BEAM];
  const uint8_t ENTRY = OPPOSITE(OLDDIR);  // the side the beam comes in through
  uint8_t NEWDIR;
  if (ENTRY == PIECEDIR)
    NEWDIR = ANTICLOCKWISE(PIECEDIR);
  else if (ENTRY == ANTICLOCKWISE(PIECEDIR))
    NEWDIR = PIECEDIR;
  else {
    TABLE.DESTROY[BEAM] = true;
    return;
  }
  const REALTYPE HALF = REALTYPE(BOXSIZE) / 2;
  const REALTYPE XS = SQUAREX(TABLE.I[BEAM]), YS = SQUAREY(TABLE.J[BEAM]);
  LASERPOINT& P = TABLE.LASER[BEAM][TABLE.T[BEAM]];
  TABLE.DIR[BEAM] = NEWDIR;
  // The two lines of the beam meet the centre lines one pixel apart.
  switch (OLDDIR) {
    case 1: P.Y = YS + HALF + 1; P.Y1 = YS + HALF; break;
    case 2: P.X = XS + HALF; P.X1 = XS + HALF + 1; break;
    case 3: P.Y = YS + HALF; P.Y1 = YS + HALF + 1; break;
    case 4: P.X = XS + HALF + 1; P.X1 = XS + HALF; break;
  }
}

// A knight is destroyed by a beam along its axis (upright 1: vertical beams; crosswise 2:
// horizontal ones) and lets beams across it pass.
void KNIGHTRULE(BEAMTABLE& TABLE, int BEAM, uint8_t PIECEDIR) {
  const bool VERTICALBEAM = VERTICAL(TABLE.OLDDIR[BEAM]);
  if ((PIECEDIR == 1 && VERTICALBEAM) || (PIECEDIR == 2 && !VERTICALBEAM))
    TABLE.DESTROY[BEAM] = true;
}

// A bishop hit on its back is destroyed. Hit sideways it lets the beam pass and sends a new
// one out towards the side it faces; hit on its face it turns the beam left (or up) and
// sends a new one right (or down). A third such hit in one shot stops the beam.
void BISHOPRULE(BEAMTABLE& TABLE, int BEAM, uint8_t PIECEDIR, bool& QUITLASER) {
  const uint8_t OLDDIR = TABLE.OLDDIR[BEAM];
  if (PIECEDIR == OLDDIR) {
    TABLE.DESTROY[BEAM] = true;
    return;
  }
  const REALTYPE HALF = REALTYPE(BOXSIZE) / 2;
  const int16_t I = TABLE.I[BEAM], J = TABLE.J[BEAM];
  const REALTYPE XS = SQUAREX(I), YS = SQUAREY(J);

  int NEWBEAM = 0;
  if (!TABLE.SKIP) {
    NEWBEAM = ++TABLE.LASERS;
    TABLE.I[NEWBEAM] = I;
    TABLE.J[NEWBEAM] = J;
    LASERPOINT& START = TABLE.LASER[NEWBEAM][1];
    START.X = XS + HALF;
    START.Y = YS + HALF;
    if (VERTICAL(OLDDIR)) {
      START.X1 = XS + HALF;
      START.Y1 = YS + HALF + 1;
    } else {
      START.X1 = XS + HALF + 1;
      START.Y1 = YS + HALF;
    }
  }

  // The count runs also when the table had no room for the new beam.
  uint8_t& TIMES = TABLE.TTIMES[I][J].TIMES;
  if (TIMES >= 2)
    QUITLASER = true;
  else
    TIMES++;

  if (TABLE.LASERS == MAXLASERS) TABLE.SKIP = true;

  const bool FACING = PIECEDIR == OPPOSITE(OLDDIR);
  if (FACING) {
    LASERPOINT& P = TABLE.LASER[BEAM][TABLE.T[BEAM]];
    if (VERTICAL(OLDDIR)) {
      P.Y = YS + HALF + 1;
      P.Y1 = YS + HALF;
    } else {
      P.X = XS + HALF;
      P.X1 = XS + HALF + 1;
    }
  }

  // A beam added by a stopped hit keeps no direction and ends at once.
  if (QUITLASER) return;
  if (!FACING) {
    if (NEWBEAM != 0) TABLE.DIR[NEWBEAM] = PIECEDIR;
  } else if (VERTICAL(OLDDIR)) {
    TABLE.DIR[BEAM] = 4;
    if (NEWBEAM != 0) TABLE.DIR[NEWBEAM] = 2;
  } else {
    TABLE.DIR[BEAM] = 1;
    if (NEWBEAM != 0) TABLE.DIR[NEWBEAM] = 3;
  }
}

}  // namespace

void PIECERULES(BEAMTABLE& TABLE, int BEAM, uint8_t PIECE, uint8_t PIECEDIR, bool& QUITLASER) {
  // A king is destroyed by any hit; empty squares and queens let every beam pass.
  if (PIECE == 6) {
    TABLE.DESTROY[BEAM] = true;
    return;
  }
  // A facing outside 1..4 lets the beam pass, whatever the kind.
  if (PIECEDIR < 1 || PIECEDIR > 4) return;
  switch (PIECE) {
    case 1: PAWNRULE(TABLE, BEAM, PIECEDIR); break;
    case 2: ROOKRULE(TABLE, BEAM, PIECEDIR); break;
    case 3: KNIGHTRULE(TABLE, BEAM, PIECEDIR); break;
    case 4: BISHOPRULE(TABLE, BEAM, PIECEDIR, QUITLASER); break;
    default: break;
  }
}
