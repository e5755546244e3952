// The input routine and the cursor. Placeholder: no mouse and only part of the key table
// yet (arrows, Accept, Rotate, Undo, Fire, Alt+Q); the cursor frame is not drawn yet.
#include "lasgraph/graphics.h"
#include "lasgraph/input.h"
#include "lasgraph/state.h"
#include "pc/crt/crt.h"

void CASEKEYBOARD() {
  char GETCHAR = 0;
  KEYBOARD = true;
  SAVE = LOAD = HALTPROGRAM = QUIT = SELECTED = ROTATE = FIRE = MENU = GODOS = SKIP = false;
  MOVED = true;

  while (!crt::KEYPRESSED()) {
  }
  // Only the last key waiting counts; an extended key leaves its scan code.
  while (crt::KEYPRESSED()) GETCHAR = crt::READKEY();
  if (GETCHAR >= 'a' && GETCHAR <= 'z') GETCHAR = char(GETCHAR - 'a' + 'A');

  switch (uint8_t(GETCHAR)) {
    case 72: POINTER.Y -= 1; break;  // Up
    case 80: POINTER.Y += 1; break;  // Down
    case 75: POINTER.X -= 1; break;  // Left
    case 77: POINTER.X += 1; break;  // Right
    case 85: case 27: QUIT = true; break;
    case 65: case 13: SELECTED = true; break;
    case 82: case 32: ROTATE = true; break;
    case 16: HALTPROGRAM = true; break;  // Alt+Q
    case 70: FIRE = true; break;
    default: KEYBOARD = false; break;
  }
  if (!KEYBOARD) BEEP(1000, 100, true);

  // The cursor stops at the edges; a key that would leave the board moves nothing.
  if (!EDIT) {
    if (POINTER.X < 0) POINTER.X = 0;
    if (POINTER.X > 7) POINTER.X = 7;
  }
  if (POINTER.Y < 0) POINTER.Y = 0;
  if (POINTER.Y > 7) POINTER.Y = 7;
  if (POINTER.X == OLDPOINTER.X && POINTER.Y == OLDPOINTER.Y) MOVED = false;
}

// No mouse yet: nothing to confine.
void RESTRICTMOUSE(uint8_t /*RANGE*/) {}

// Draws nothing yet.
void DRAWPOINTER(int16_t /*X*/, int16_t /*Y*/, uint8_t /*COLOR*/) {}
void ERASEPOINTER(int16_t /*X*/, int16_t /*Y*/) {}
