// The piece figures: each draws its piece on square (X, Y) in COLOR and, on the board,
// records it in PIECEDATA with PLAYERNUM as owner. Squares beside the board (kill tally,
// editor trays) are drawn the same way and record nothing.
#pragma once
#include <cstdint>

void DRAWPAWN(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t COLOR, uint8_t PLAYERNUM);
void DRAWROOK(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t COLOR, uint8_t PLAYERNUM);
void DRAWKNIGHT(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t COLOR, uint8_t PLAYERNUM);
void DRAWBISHOP(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t COLOR, uint8_t PLAYERNUM);
// The queen has no facing: her square keeps the ROTATION it had.
void DRAWQUEEN(int16_t X, int16_t Y, uint8_t COLOR, uint8_t PLAYERNUM);
void DRAWKING(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t COLOR, uint8_t PLAYERNUM);

// Draws a piece of KIND (1 pawn .. 6 king) on (AX, AY) with its figure routine above, which
// writes the cell; the queen's routine takes no FACING. Kind 0, an empty square, draws nothing.
void DRAWFIGURE(uint8_t KIND, int16_t AX, int16_t AY, uint8_t FACING, uint8_t FIGURECOLOR,
                uint8_t OWNER);

// Turns the piece on board square (X, Y) one step clockwise (knights between 1 and 2,
// the queen stays at 0) and redraws it in its owner's colour. An empty square is left alone.
void ROTATEPIECE(int16_t X, int16_t Y);
