// The piece figures. Placeholder: they draw nothing yet, but already record the piece in
// its cell and have the flag side effects of the finished figures.
#include "lasgraph/figures.h"
#include "lasgraph/state.h"

// Figures drawn beside the board (kill tally, editor trays) record nothing.
static bool ONBOARD(int16_t X, int16_t Y) { return X >= 0 && X <= 7 && Y >= 0 && Y <= 7; }

static void RECORD(int16_t X, int16_t Y, uint8_t PIECE, uint8_t PLAYERNUM) {
  if (!ONBOARD(X, Y)) return;
  PIECEDATA[X][Y].PIECE = PIECE;
  PIECEDATA[X][Y].PLAYER = PLAYERNUM;
}

static void RECORD(int16_t X, int16_t Y, uint8_t PIECE, uint8_t PLAYERNUM, uint8_t DIRECTION) {
  RECORD(X, Y, PIECE, PLAYERNUM);
  if (ONBOARD(X, Y)) PIECEDATA[X][Y].ROTATION = DIRECTION;
}

void DRAWPAWN(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t /*COLOR*/, uint8_t PLAYERNUM) {
  bool SKIPPED = SKIP;
  RECORD(X, Y, 1, PLAYERNUM, DIRECTION);
  if (!SKIPPED) EDIT = false;
}

void DRAWROOK(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t /*COLOR*/, uint8_t PLAYERNUM) {
  bool SKIPPED = SKIP;
  RECORD(X, Y, 2, PLAYERNUM, DIRECTION);
  if (!SKIPPED) MUSIC = false;
}

void DRAWKNIGHT(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t /*COLOR*/, uint8_t PLAYERNUM) {
  RECORD(X, Y, 3, PLAYERNUM, DIRECTION);
}

void DRAWBISHOP(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t /*COLOR*/, uint8_t PLAYERNUM) {
  RECORD(X, Y, 4, PLAYERNUM, DIRECTION);
}

void DRAWQUEEN(int16_t X, int16_t Y, uint8_t /*COLOR*/, uint8_t PLAYERNUM) {
  RECORD(X, Y, 5, PLAYERNUM);
}

void DRAWKING(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t /*COLOR*/, uint8_t PLAYERNUM) {
  RECORD(X, Y, 6, PLAYERNUM, DIRECTION);
}
