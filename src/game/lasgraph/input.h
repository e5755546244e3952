// The board cursor, the input routine, the mouse confinement and the full redraw.
#pragma once
#include <cstdint>

// Ranges of RESTRICTMOUSE.
constexpr uint8_t BOARD = 1, SQUARE = 2, SCREEN = 3;

// Waits for one key or click, moves POINTER and sets the request flags. The caller sets
// OLDPOINTER := POINTER first.
void CASEKEYBOARD();
// Confines the mouse to the board, to the cursor square or to the whole screen; nothing
// without a mouse.
void RESTRICTMOUSE(uint8_t RANGE);
// Redraws the game screen from the shared state and puts the cursor on (3, 3).
void DOBOARD();
// The cursor frame on the grid lines around square (X, Y); erasing restores the grid.
void DRAWPOINTER(int16_t X, int16_t Y, uint8_t COLOR);
void ERASEPOINTER(int16_t X, int16_t Y);
