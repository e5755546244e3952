// The piece figures: flat vector shapes in 23rds of the square, the body in the owner's
// colour and the mirror faces in REFLECTORCOLOR. Coordinates stay in extended precision
// until the scaled primitives truncate them.
#include "lasgraph/figures.h"

#include <cmath>

#include "lasgraph/primitives.h"
#include "lasgraph/state.h"
#include "mouselib/mouselib.h"
#include "pc/graph/graph.h"

// K/23 as the extended value nearest to it (the division is correctly rounded); every
// proportion is BOXSIZE times one of these.
static constexpr REALTYPE TWENTYTHIRDS(int K) { return REALTYPE(K) / 23; }

// The left and top grid lines of a square, in 16-bit arithmetic.
static int16_t SQUARELEFT(int16_t COLUMN) { return int16_t(GRIDSTARTX + COLUMN * (BOXSIZE + 1)); }
static int16_t SQUARETOP(int16_t ROW) { return int16_t(GRIDSTARTY + ROW * (BOXSIZE + 1)); }

static void SOLIDCOLOR(uint8_t COLOR) {
  graph::SETCOLOR(COLOR);
  graph::SETFILLSTYLE(graph::SOLIDFILL, COLOR);
}

// Figures drawn beside the board (kill tally, editor trays) record nothing.
static bool ONBOARD(int16_t COLUMN, int16_t ROW) {
  return COLUMN >= 0 && COLUMN <= 7 && ROW >= 0 && ROW <= 7;
}

static void RECORDPIECE(int16_t COLUMN, int16_t ROW, uint8_t PIECE, uint8_t PLAYERNUM) {
  if (!ONBOARD(COLUMN, ROW)) return;
  PIECEDATA[COLUMN][ROW].PIECE = PIECE;
  PIECEDATA[COLUMN][ROW].PLAYER = PLAYERNUM;
}

static void RECORDPIECE(int16_t COLUMN, int16_t ROW, uint8_t PIECE, uint8_t PLAYERNUM,
                        uint8_t DIRECTION) {
  RECORDPIECE(COLUMN, ROW, PIECE, PLAYERNUM);
  if (ONBOARD(COLUMN, ROW)) PIECEDATA[COLUMN][ROW].ROTATION = DIRECTION;
}

// A triangle, outlined from its first point and back, filled from SEED up to COLOR.
static void TRIANGLE(REALTYPE X1, REALTYPE Y1, REALTYPE X2, REALTYPE Y2, REALTYPE X3,
                     REALTYPE Y3, REALTYPE SEEDX, REALTYPE SEEDY, uint8_t COLOR) {
  MOVETO(X1, Y1);
  LINETO(X2, Y2);
  LINETO(X3, Y3);
  LINETO(X1, Y1);
  FLOODFILL(SEEDX, SEEDY, COLOR);
}

// The pawn: a triangle pointing its apex in DIRECTION, the mirror a line across the apex
// one pixel beyond it.
void DRAWPAWN(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t COLOR, uint8_t PLAYERNUM) {
  HIDEMOUSEPOINTER();
  const REALTYPE B = BOXSIZE, H = B / 2;
  const REALTYPE BOTTOMWIDTH = B * TWENTYTHIRDS(16);
  const REALTYPE ALTITUDE = B * TWENTYTHIRDS(9);
  const REALTYPE FROMTOP = B * TWENTYTHIRDS(8);
  const REALTYPE W = BOTTOMWIDTH / 2;
  const bool SKIPPED = SKIP;
  const int16_t COLUMN = X, ROW = Y;
  X = SQUARELEFT(COLUMN);
  Y = SQUARETOP(ROW);
  SOLIDCOLOR(COLOR);

  switch (DIRECTION) {
    case 1:
      TRIANGLE(X + H, Y + FROMTOP + 1, X + H - W, Y + FROMTOP + ALTITUDE,
               X + H + W, Y + FROMTOP + ALTITUDE, X + H, Y + FROMTOP + 4, COLOR);
      graph::SETCOLOR(REFLECTORCOLOR);
      LINE(X + H - W, Y + FROMTOP, X + H + W, Y + FROMTOP);
      break;
    case 2:
      TRIANGLE(X + B - FROMTOP - 1, Y + H, X + B - ALTITUDE - FROMTOP, Y + H - W,
               X + B - ALTITUDE - FROMTOP, Y + H + W, X + B - FROMTOP - 4, Y + H, COLOR);
      graph::SETCOLOR(REFLECTORCOLOR);
      LINE(X + B - FROMTOP, Y + H - W, X + B - FROMTOP, Y + H + W);
      break;
    case 3:
      TRIANGLE(X + H, Y + B - FROMTOP - 1, X + H - W, Y + B - FROMTOP - ALTITUDE,
               X + H + W, Y + B - FROMTOP - ALTITUDE, X + H, Y + B - FROMTOP - 4, COLOR);
      graph::SETCOLOR(REFLECTORCOLOR);
      LINE(X + H - W, Y + B - FROMTOP, X + H + W, Y + B - FROMTOP);
      break;
    case 4:
      TRIANGLE(X + FROMTOP + 1, Y + H, X + FROMTOP + ALTITUDE, Y + H - W,
               X + FROMTOP + ALTITUDE, Y + H + W, X + FROMTOP + 4, Y + H, COLOR);
      graph::SETCOLOR(REFLECTORCOLOR);
      LINE(X + FROMTOP, Y + H - W, X + FROMTOP, Y + H + W);
      break;
    default: break;
  }

  RECORDPIECE(COLUMN, ROW, 1, PLAYERNUM, DIRECTION);
  if (!SKIPPED) EDIT = false;
  SHOWMOUSEPOINTER();
}

// The rook: a right triangle in the inset square, its hypotenuse the mirror, thickened
// outward one pixel per line.
void DRAWROOK(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t COLOR, uint8_t PLAYERNUM) {
  HIDEMOUSEPOINTER();
  const REALTYPE B = BOXSIZE;
  const REALTYPE FROMSIDE = B * TWENTYTHIRDS(4);
  const REALTYPE REFLECTORS = B * TWENTYTHIRDS(2);
  const REALTYPE F = FROMSIDE;
  const int16_t N = int16_t(std::nearbyint(REFLECTORS));  // ties to even
  const bool SKIPPED = SKIP;
  const int16_t COLUMN = X, ROW = Y;
  X = SQUARELEFT(COLUMN);
  Y = SQUARETOP(ROW);
  SOLIDCOLOR(COLOR);

  switch (DIRECTION) {
    case 1:  // right angle lower right, mirror up-left
      TRIANGLE(X + B - F, Y + B - F, X + F, Y + B - F, X + B - F, Y + F,
               X + B - F - 4, Y + B - F - 2, COLOR);
      graph::SETCOLOR(REFLECTORCOLOR);
      for (int16_t I = 1; I <= N; I++) {
        LINE(X + B - F - I + 1, Y + F, X + F, Y + B - F - I + 1);
      }
      break;
    case 2:  // right angle lower left, mirror up-right
      TRIANGLE(X + F, Y + B - F, X + B - F, Y + B - F, X + F, Y + F,
               X + F + 4, Y + B - F - 2, COLOR);
      graph::SETCOLOR(REFLECTORCOLOR);
      for (int16_t I = 1; I <= N; I++) {
        LINE(X + F + I - 1, Y + F, X + B - F, Y + B - F - I + 1);
      }
      break;
    case 3:  // right angle upper left, mirror down-right
      TRIANGLE(X + F, Y + F, X + B - F, Y + F, X + F, Y + B - F,
               X + F + 4, Y + F + 2, COLOR);
      graph::SETCOLOR(REFLECTORCOLOR);
      for (int16_t I = 1; I <= N; I++) {
        LINE(X + F + I - 1, Y + B - F, X + B - F, Y + F + I - 1);
      }
      break;
    case 4:  // right angle upper right, mirror down-left
      TRIANGLE(X + B - F, Y + F, X + F, Y + F, X + B - F, Y + B - F,
               X + B - F - 4, Y + F + 2, COLOR);
      graph::SETCOLOR(REFLECTORCOLOR);
      for (int16_t I = 1; I <= N; I++) {
        LINE(X + F, Y + F + I - 1, X + B - F - I + 1, Y + B - F);
      }
      break;
    default: break;
  }

  RECORDPIECE(COLUMN, ROW, 2, PLAYERNUM, DIRECTION);
  if (!SKIPPED) MUSIC = false;
  SHOWMOUSEPOINTER();
}

// The knight: two bars with a mirror block between them, across (1) or along (2).
void DRAWKNIGHT(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t COLOR, uint8_t PLAYERNUM) {
  HIDEMOUSEPOINTER();
  const REALTYPE B = BOXSIZE;
  const REALTYPE FROMSIDE = B * TWENTYTHIRDS(4);
  const REALTYPE F = FROMSIDE, F2 = FROMSIDE * 2;
  const int16_t COLUMN = X, ROW = Y;
  X = SQUARELEFT(COLUMN);
  Y = SQUARETOP(ROW);
  SOLIDCOLOR(COLOR);

  switch (DIRECTION) {
    case 1:  // bars along the top and the bottom
      BAR(X + F, Y + F, X + B - F, Y + F2);
      BAR(X + F, Y + B - F, X + B - F, Y + B - F2);
      SOLIDCOLOR(REFLECTORCOLOR);
      BAR(X + F2, Y + F2 + 1, X + B - F2, Y + B - F2 - 1);
      break;
    case 2:  // bars along the left and the right
      BAR(X + F, Y + F, X + F2, Y + B - F);
      BAR(X + B - F, Y + F, X + B - F2, Y + B - F);
      SOLIDCOLOR(REFLECTORCOLOR);
      BAR(X + F2 + 1, Y + F2, X + B - F2 - 1, Y + B - F2);
      break;
    default: break;  // 3 and 4 draw nothing; the cell is still recorded
  }
  SOLIDCOLOR(COLOR);

  RECORDPIECE(COLUMN, ROW, 3, PLAYERNUM, DIRECTION);
  SHOWMOUSEPOINTER();
}

// The bishop: a trapezoid opposite DIRECTION, two corner triangles on its side, and a
// T-shaped mirror between them with its stem pointing in DIRECTION.
void DRAWBISHOP(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t COLOR, uint8_t PLAYERNUM) {
  HIDEMOUSEPOINTER();
  const REALTYPE B = BOXSIZE, H = B / 2;
  const REALTYPE FROMSIDE = B * TWENTYTHIRDS(4);
  const REALTYPE MIDSIZE = B * TWENTYTHIRDS(5);
  const REALTYPE RATIO10 = B * TWENTYTHIRDS(10);
  const REALTYPE RATIO8 = B * TWENTYTHIRDS(8);
  const REALTYPE F = FROMSIDE, M = MIDSIZE / 2, R10 = RATIO10, R8 = RATIO8;
  const int16_t COLUMN = X, ROW = Y;
  X = SQUARELEFT(COLUMN);
  Y = SQUARETOP(ROW);
  SOLIDCOLOR(COLOR);

  switch (DIRECTION) {
    case 1:
      MOVETO(X + H - M, Y + B - F);
      LINETO(X + F, Y + H + M);
      LINETO(X + B - F, Y + H + M);
      LINETO(X + H + M, Y + B - F);
      LINETO(X + H - M, Y + B - F);
      FLOODFILL(X + H, Y + B - F - 2, COLOR);
      TRIANGLE(X + H - M, Y + F, X + F, Y + H - M, X + H - M, Y + H - M,
               X + H - M - 1, Y + F + 3, COLOR);
      TRIANGLE(X + H + M, Y + F, X + B - F, Y + H - M, X + H + M, Y + H - M,
               X + H + M + 1, Y + F + 3, COLOR);
      SOLIDCOLOR(REFLECTORCOLOR);
      BAR(X + R8, Y + R10, X + B - R8, Y + B - R10);
      BAR(X + R10, Y + R8, X + B - R10, Y + B - R10);
      break;
    case 2:
      MOVETO(X + H - M, Y + F);
      LINETO(X + H - M, Y + B - F);
      LINETO(X + F, Y + H + M);
      LINETO(X + F, Y + H - M);
      LINETO(X + H - M, Y + F);
      FLOODFILL(X + F + 2, Y + H, COLOR);
      TRIANGLE(X + B - F, Y + H - M, X + H + M, Y + F, X + H + M, Y + H - M,
               X + B - F - 3, Y + H - M - 1, COLOR);
      TRIANGLE(X + B - F, Y + H + M, X + H + M, Y + H + M, X + H + M, Y + B - F,
               X + B - F - 3, Y + H + M + 1, COLOR);
      SOLIDCOLOR(REFLECTORCOLOR);
      BAR(X + R10, Y + R8, X + B - R10, Y + B - R8);
      BAR(X + B - R8, Y + R10, X + B - R10, Y + B - R10);
      break;
    case 3:
      MOVETO(X + H - M, Y + F);
      LINETO(X + H + M, Y + F);
      LINETO(X + B - F, Y + H - M);
      LINETO(X + F, Y + H - M);
      LINETO(X + H - M, Y + F);
      FLOODFILL(X + H, Y + F + 2, COLOR);
      TRIANGLE(X + F, Y + H + M, X + H - M, Y + B - F, X + H - M, Y + H + M,
               X + F + 3, Y + H + M + 1, COLOR);
      TRIANGLE(X + B - F, Y + H + M, X + H + M, Y + H + M, X + H + M, Y + B - F,
               X + B - F - 3, Y + H + M + 1, COLOR);
      SOLIDCOLOR(REFLECTORCOLOR);
      BAR(X + R8, Y + R10, X + B - R8, Y + B - R10);
      BAR(X + R10, Y + R10, X + B - R10, Y + B - R8);
      break;
    case 4:
      TRIANGLE(X + F, Y + H - M, X + H - M, Y + H - M, X + H - M, Y + F,
               X + F + 3, Y + H - M - 1, COLOR);
      TRIANGLE(X + F, Y + H + M, X + H - M, Y + H + M, X + H - M, Y + B - F,
               X + F + 3, Y + H + M + 1, COLOR);
      MOVETO(X + H + M, Y + F);
      LINETO(X + B - F, Y + H - M);
      LINETO(X + B - F, Y + H + M);
      LINETO(X + H + M, Y + B - F);
      LINETO(X + H + M, Y + F);
      FLOODFILL(X + H + M + 1, Y + F + 3, COLOR);
      SOLIDCOLOR(REFLECTORCOLOR);
      BAR(X + R10, Y + R8, X + B - R10, Y + B - R8);
      BAR(X + R8, Y + R10, X + R10, Y + B - R10);
      break;
    default: break;
  }
  SOLIDCOLOR(COLOR);

  RECORDPIECE(COLUMN, ROW, 4, PLAYERNUM, DIRECTION);
  SHOWMOUSEPOINTER();
}

// The queen: four corner triangles, right angles toward the centre, and no mirror.
void DRAWQUEEN(int16_t X, int16_t Y, uint8_t COLOR, uint8_t PLAYERNUM) {
  HIDEMOUSEPOINTER();
  const REALTYPE B = BOXSIZE, H = B / 2;
  const REALTYPE FROMSIDE = B * TWENTYTHIRDS(3);
  const REALTYPE MIDSIZE = B * TWENTYTHIRDS(5);
  const REALTYPE F = FROMSIDE, M = MIDSIZE / 2;
  const int16_t COLUMN = X, ROW = Y;
  X = SQUARELEFT(COLUMN);
  Y = SQUARETOP(ROW);
  SOLIDCOLOR(COLOR);

  TRIANGLE(X + H - M, Y + F, X + F, Y + H - M, X + H - M, Y + H - M,
           X + H - M - 1, Y + F + 3, COLOR);  // upper left
  TRIANGLE(X + H + M, Y + F, X + B - F, Y + H - M, X + H + M, Y + H - M,
           X + H + M + 1, Y + F + 3, COLOR);  // upper right
  TRIANGLE(X + H - M, Y + B - F, X + F, Y + H + M, X + H - M, Y + H + M,
           X + H - M - 1, Y + B - F - 3, COLOR);  // lower left
  TRIANGLE(X + H + M, Y + B - F, X + B - F, Y + H + M, X + H + M, Y + H + M,
           X + H + M + 1, Y + B - F - 3, COLOR);  // lower right

  RECORDPIECE(COLUMN, ROW, 5, PLAYERNUM);  // ROTATION stays as it was
  SHOWMOUSEPOINTER();
}

// The king: an octagon with a small mirror bar on the edge that faces DIRECTION.
void DRAWKING(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t COLOR, uint8_t PLAYERNUM) {
  HIDEMOUSEPOINTER();
  const REALTYPE B = BOXSIZE, H = B / 2;
  const REALTYPE FROMSIDE = B * TWENTYTHIRDS(5);
  const REALTYPE MIDSIZE = B * TWENTYTHIRDS(3);
  const REALTYPE F = FROMSIDE, M = MIDSIZE / 2;
  const int16_t COLUMN = X, ROW = Y;
  X = SQUARELEFT(COLUMN);
  Y = SQUARETOP(ROW);
  SOLIDCOLOR(COLOR);

  MOVETO(X + H - M, Y + F);
  LINETO(X + F, Y + H - M);
  LINETO(X + F, Y + H + M);
  LINETO(X + H - M, Y + B - F);
  LINETO(X + H + M, Y + B - F);
  LINETO(X + B - F, Y + H + M);
  LINETO(X + B - F, Y + H - M);
  LINETO(X + H + M, Y + F);
  LINETO(X + H - M, Y + F);
  FLOODFILL(X + H, Y + H, COLOR);

  SOLIDCOLOR(REFLECTORCOLOR);
  switch (DIRECTION) {
    case 1: BAR(X + H - M, Y + F, X + H + M, Y + F + F / 2); break;
    case 2: BAR(X + B - F, Y + H - M, X + B - F - F / 2, Y + H + M); break;
    case 3: BAR(X + H - M, Y + B - F, X + H + M, Y + B - F - F / 2); break;
    case 4: BAR(X + F, Y + H - M, X + F + F / 2, Y + H + M); break;
    default: break;  // only the body
  }

  RECORDPIECE(COLUMN, ROW, 6, PLAYERNUM, DIRECTION);
  SHOWMOUSEPOINTER();
}

void DRAWFIGURE(uint8_t KIND, int16_t AX, int16_t AY, uint8_t FACING, uint8_t FIGURECOLOR,
                uint8_t OWNER) {
  switch (KIND) {
    case 1: DRAWPAWN(AX, AY, FACING, FIGURECOLOR, OWNER); break;
    case 2: DRAWROOK(AX, AY, FACING, FIGURECOLOR, OWNER); break;
    case 3: DRAWKNIGHT(AX, AY, FACING, FIGURECOLOR, OWNER); break;
    case 4: DRAWBISHOP(AX, AY, FACING, FIGURECOLOR, OWNER); break;
    case 5: DRAWQUEEN(AX, AY, FIGURECOLOR, OWNER); break;
    case 6: DRAWKING(AX, AY, FACING, FIGURECOLOR, OWNER); break;
    default: break;  // nothing stood there
  }
}
