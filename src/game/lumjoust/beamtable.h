// The beam table of one laser shot: every beam's path as a polyline of screen points,
// the square it is in, its direction and what became of it. It lives for one shot and
// starts cleared at every shot.
#pragma once
#include <cstdint>

#include "lasgraph/state.h"

constexpr int MAXLASERS = 10;  // beams in one shot
constexpr int MAXPOINTS = 50;  // points of one beam

// A point of a beam: the beam is drawn as two parallel lines one pixel apart.
struct LASERPOINT {
  REALTYPE X, Y, X1, Y1;
};

// How often the bishop in a square has split a beam during the shot.
struct TIMESTYPE {
  uint8_t TIMES;
};

struct BEAMTABLE {
  int LASERS;                                             // beams in the table, 1..10
  BASEDARRAY<BASEDARRAY<LASERPOINT, 1, MAXPOINTS>, 1, MAXLASERS> LASER;
  BASEDARRAY<int16_t, 1, MAXLASERS> I, J;                 // the square each beam is in
  BASEDARRAY<uint8_t, 1, MAXLASERS> DIR, OLDDIR;          // direction now / on entering
  BASEDARRAY<uint8_t, 1, MAXLASERS> T;                    // index of the last point
  BASEDARRAY<bool, 1, MAXLASERS> DESTROY;                 // ended by destroying a piece
  TIMESTYPE TTIMES[8][8];                                 // [column][row], 0..2
  bool SKIP;                                              // table full: no more beams
};

// Empties the table: all numbers 0, all points (0, 0, 0, 0), all flags false.
void CLEARBEAMTABLE(BEAMTABLE& TABLE);

// The opposite direction: 1 <-> 3, 2 <-> 4.
inline uint8_t OPPOSITE(uint8_t DIR) { return DIR <= 2 ? uint8_t(DIR + 2) : uint8_t(DIR - 2); }

// Top-left pixel of the square in column C and row R: squares are BOXSIZE wide, one grid
// line apart.
inline REALTYPE SQUAREX(int C) { return REALTYPE(GRIDSTARTX) + C * BOXSIZE + C; }
inline REALTYPE SQUAREY(int R) { return REALTYPE(GRIDSTARTY) + R * BOXSIZE + R; }
