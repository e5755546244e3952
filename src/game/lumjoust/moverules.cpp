// The destination tests of the six kinds. Sliding pieces need every square strictly
// between origin and destination empty; every kind but the pawn's straight step may take
// by moving onto an opponent's piece, and none may move onto an own piece.
#include "lumjoust/moverules.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool EMPTY(const CELLTYPE& CELL) { return CELL.PIECE == 0; }

bool OPPONENTS(const CELLTYPE& CELL, uint8_t MOVER) {
  return CELL.PIECE != 0 && CELL.PLAYER != MOVER;
}

// The destination is empty or holds an opponent's piece.
bool TARGETNOTOWN(const DATATYPE& BOARD, int16_t PX, int16_t PY, uint8_t MOVER) {
  const CELLTYPE& CELL = BOARD[PX][PY];
  return EMPTY(CELL) || CELL.PLAYER != MOVER;
}

// The squares strictly between two squares of one column or one row are empty.
bool STRAIGHTPATHCLEAR(const DATATYPE& BOARD, int16_t X, int16_t Y, int16_t PX, int16_t PY) {
  if (PX == X) {
    for (int16_t I = int16_t(std::min(Y, PY) + 1); I <= std::max(Y, PY) - 1; I++)
      if (!EMPTY(BOARD[X][I])) return false;
  } else {
    for (int16_t I = int16_t(std::min(X, PX) + 1); I <= std::max(X, PX) - 1; I++)
      if (!EMPTY(BOARD[I][Y])) return false;
  }
  return true;
}

// The squares strictly between two squares of one diagonal are empty: I runs over the
// columns from the lower-column end, J is the matching row, one step per column toward
// the other end.
bool DIAGONALPATHCLEAR(const DATATYPE& BOARD, int16_t X, int16_t Y, int16_t PX, int16_t PY) {
  const int16_t LOWY = X < PX ? Y : PY;
  const int16_t HIGHY = X < PX ? PY : Y;
  const int16_t STEP = HIGHY > LOWY ? 1 : -1;
  int16_t J = int16_t(LOWY + STEP);
  for (int16_t I = int16_t(std::min(X, PX) + 1); I <= std::max(X, PX) - 1; I++) {
    if (!EMPTY(BOARD[I][J])) return false;
    J = int16_t(J + STEP);
  }
  return true;
}

}  // namespace

bool PAWNJUMP(const DATATYPE& BOARD, int16_t X, int16_t Y, int16_t PX, int16_t PY,
              uint8_t MOVER) {
  if (PX != X || std::abs(Y - PY) != 2 || !EMPTY(BOARD[PX][PY])) return false;
  return (Y == 1 && OPPONENTS(BOARD[X][2], MOVER)) || (Y == 6 && OPPONENTS(BOARD[X][5], MOVER));
}

int16_t JUMPEDROW(int16_t Y) { return Y == 1 ? 2 : 5; }

// Straight one square, or two from rows 1 and 6, forward or backward, onto an empty
// square (the square passed need not be empty); diagonally one square onto an opponent.
bool PAWNMOVE(const DATATYPE& BOARD, int16_t X, int16_t Y, int16_t PX, int16_t PY,
              uint8_t MOVER) {
  const int16_t I = (Y == 1 || Y == 6) ? 2 : 1;  // the step limit
  const int DX = std::abs(X - PX), DY = std::abs(Y - PY);
  if (PX == X) return DY >= 1 && DY <= I && EMPTY(BOARD[PX][PY]);
  return DX == 1 && DY == 1 && OPPONENTS(BOARD[PX][PY], MOVER);
}

bool ROOKMOVE(const DATATYPE& BOARD, int16_t X, int16_t Y, int16_t PX, int16_t PY,
              uint8_t MOVER) {
  if (PX != X && PY != Y) return false;
  return STRAIGHTPATHCLEAR(BOARD, X, Y, PX, PY) && TARGETNOTOWN(BOARD, PX, PY, MOVER);
}

// Knights jump: nothing in between matters.
bool KNIGHTMOVE(const DATATYPE& BOARD, int16_t X, int16_t Y, int16_t PX, int16_t PY,
                uint8_t MOVER) {
  const int DX = std::abs(X - PX), DY = std::abs(Y - PY);
  if (!((DX == 2 && DY == 1) || (DX == 1 && DY == 2))) return false;
  return TARGETNOTOWN(BOARD, PX, PY, MOVER);
}

bool BISHOPMOVE(const DATATYPE& BOARD, int16_t X, int16_t Y, int16_t PX, int16_t PY,
                uint8_t MOVER) {
  if (std::abs(X - PX) != std::abs(Y - PY)) return false;
  return DIAGONALPATHCLEAR(BOARD, X, Y, PX, PY) && TARGETNOTOWN(BOARD, PX, PY, MOVER);
}

bool QUEENMOVE(const DATATYPE& BOARD, int16_t X, int16_t Y, int16_t PX, int16_t PY,
               uint8_t MOVER) {
  return ROOKMOVE(BOARD, X, Y, PX, PY, MOVER) || BISHOPMOVE(BOARD, X, Y, PX, PY, MOVER);
}

bool KINGMOVE(const DATATYPE& BOARD, int16_t X, int16_t Y, int16_t PX, int16_t PY,
              uint8_t MOVER) {
  if (std::abs(X - PX) > 1 || std::abs(Y - PY) > 1) return false;
  return TARGETNOTOWN(BOARD, PX, PY, MOVER);
}

bool LEGALMOVE(const DATATYPE& BOARD, int16_t X, int16_t Y, int16_t PX, int16_t PY,
               uint8_t MOVER) {
  switch (BOARD[X][Y].PIECE) {
    case 1: return PAWNMOVE(BOARD, X, Y, PX, PY, MOVER);
    case 2: return ROOKMOVE(BOARD, X, Y, PX, PY, MOVER);
    case 3: return KNIGHTMOVE(BOARD, X, Y, PX, PY, MOVER);
    case 4: return BISHOPMOVE(BOARD, X, Y, PX, PY, MOVER);
    case 5: return QUEENMOVE(BOARD, X, Y, PX, PY, MOVER);
    case 6: return KINGMOVE(BOARD, X, Y, PX, PY, MOVER);
    default: return false;
  }
}
