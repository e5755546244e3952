// Where a piece may go: the destination test of each kind, as a function of the board
// alone, so that the rules can be checked without a screen. (X, Y) is the square of the
// moving piece, (PX, PY) the destination (another square), MOVER the player moving.
#pragma once
#include <cstdint>

#include "lasgraph/state.h"

// The pawn's double step from row 1 or row 6 over an opponent's piece onto an empty
// square: the piece jumped over is taken.
bool PAWNJUMP(const DATATYPE& BOARD, int16_t X, int16_t Y, int16_t PX, int16_t PY,
              uint8_t MOVER);
// The row of the piece a pawn's jump from row Y passes over: 2 from row 1, 5 from row 6.
int16_t JUMPEDROW(int16_t Y);

bool PAWNMOVE(const DATATYPE& BOARD, int16_t X, int16_t Y, int16_t PX, int16_t PY,
              uint8_t MOVER);
bool ROOKMOVE(const DATATYPE& BOARD, int16_t X, int16_t Y, int16_t PX, int16_t PY,
              uint8_t MOVER);
bool KNIGHTMOVE(const DATATYPE& BOARD, int16_t X, int16_t Y, int16_t PX, int16_t PY,
                uint8_t MOVER);
bool BISHOPMOVE(const DATATYPE& BOARD, int16_t X, int16_t Y, int16_t PX, int16_t PY,
                uint8_t MOVER);
bool QUEENMOVE(const DATATYPE& BOARD, int16_t X, int16_t Y, int16_t PX, int16_t PY,
               uint8_t MOVER);
bool KINGMOVE(const DATATYPE& BOARD, int16_t X, int16_t Y, int16_t PX, int16_t PY,
              uint8_t MOVER);

// The test of the kind standing on (X, Y); an empty origin has no legal move.
bool LEGALMOVE(const DATATYPE& BOARD, int16_t X, int16_t Y, int16_t PX, int16_t PY,
               uint8_t MOVER);
