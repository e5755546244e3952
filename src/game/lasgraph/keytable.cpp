// The key table. A typed character and an extended key with the same number do the same:
// "8" and Up (scan code 72, also "H") move up, "q" is PgDn (81) and moves down-right, "0" is
// Alt+B. The digits work from the top row and from the keypad with Num Lock on.
#include "lasgraph/graphics.h"
#include "lasgraph/keytable.h"
#include "lasgraph/state.h"

bool KEYTABLE(uint8_t CODE) {
  switch (CODE) {
    case 55: case 71: POINTER.X--; POINTER.Y--; break;  // "7", Home
    case 56: case 72: POINTER.Y--; break;               // "8", Up
    case 57: case 73: POINTER.X++; POINTER.Y--; break;  // "9", PgUp
    case 54: case 77: POINTER.X++; break;               // "6", Right
    case 51: case 81: POINTER.X++; POINTER.Y++; break;  // "3", PgDn
    case 50: case 80: POINTER.Y++; break;               // "2", Down
    case 49: case 79: POINTER.X--; POINTER.Y++; break;  // "1", End
    case 52: case 75: POINTER.X--; break;               // "4", Left
    case 85: case 27: QUIT = true; break;               // "U", Esc: Undo
    case 65: case 13: SELECTED = true; break;           // "A", Enter: Accept
    case 82: case 32: ROTATE = true; break;             // "R", Space
    case 16: HALTPROGRAM = true; break;                 // Alt+Q, Ctrl+P
    case 70: FIRE = true; break;                        // "F"
    case 48: CHANGE(SOUNDON); break;                    // Alt+B: the beeper switch
    case 18: SKIP = true; EDIT = true; break;           // Alt+E, Ctrl+R
    case 31: SKIP = true; SAVE = true; break;           // Alt+S
    case 38: SKIP = true; LOAD = true; break;           // Alt+L
    case 59: SKIP = true; MENU = true; break;           // F1
    case 46: SKIP = true; GODOS = true; break;          // Alt+C
    default: return false;
  }
  return true;
}
