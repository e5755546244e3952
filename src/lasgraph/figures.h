// The piece figures: each draws its piece on square (X, Y) in COLOR and, on the board,
// records it in PIECEDATA with PLAYERNUM as owner.
#pragma once
#include <cstdint>

void DRAWPAWN(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t COLOR, uint8_t PLAYERNUM);
void DRAWROOK(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t COLOR, uint8_t PLAYERNUM);
void DRAWKNIGHT(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t COLOR, uint8_t PLAYERNUM);
void DRAWBISHOP(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t COLOR, uint8_t PLAYERNUM);
// The queen has no facing: her square keeps the ROTATION it had.
void DRAWQUEEN(int16_t X, int16_t Y, uint8_t COLOR, uint8_t PLAYERNUM);
void DRAWKING(int16_t X, int16_t Y, uint8_t DIRECTION, uint8_t COLOR, uint8_t PLAYERNUM);
