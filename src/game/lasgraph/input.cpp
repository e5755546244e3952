// The input routine: one key (the last of those waiting) or one mouse click per call,
// recorded in the request flags. Only the beeper switch is acted on here.
#include <cmath>

#include "lasgraph/graphics.h"
#include "lasgraph/input.h"
#include "lasgraph/keytable.h"
#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "mouselib/mouselib.h"
#include "pc/crt/crt.h"

void CASEKEYBOARD() {
  uint8_t GETCHAR = 0;
  uint8_t BSTATUS = 0;
  KEYBOARD = true;
  SAVE = LOAD = HALTPROGRAM = QUIT = SELECTED = ROTATE = FIRE = MENU = GODOS = SKIP = false;
  MOVED = true;

  if (MSUCCESS) {
    // The 320-pixel modes run on a 640-wide virtual mouse screen: its x is twice the
    // pixel column on every one of them, not on CGA alone (RESTRICTMOUSE doubles the
    // limits for all three).
    const uint8_t D = (GD == 1 || GD == 2 || GD == 8) ? 2 : 1;
    const REALTYPE HALFBOX = REALTYPE(BOXSIZE) / 2;

    // The mouse starts on the centre of the cursor square.
    uint16_t MX = uint16_t(std::nearbyint(
        (REALTYPE(BOXSIZE) * POINTER.X + GRIDSTARTX + POINTER.X + HALFBOX) * D));
    uint16_t MY =
        uint16_t(std::nearbyint(REALTYPE(BOXSIZE) * POINTER.Y + GRIDSTARTY + POINTER.Y + HALFBOX));
    SETMOUSEPOSITION(MX, MY);

    do {
      if (LINKSTRIPDUE) SHOWLINKSTRIP();
      GETMOUSEPOSITIONANDBUTTONSTATUS(BSTATUS, MX, MY);
      if (BSTATUS != 0) {  // the square under the mouse
        POINTER.X = int16_t(std::nearbyint(
            (REALTYPE(MX) / D - GRIDSTARTX - HALFBOX) / (REALTYPE(BOXSIZE) + 1)));
        POINTER.Y = int16_t(
            std::nearbyint((REALTYPE(MY) - GRIDSTARTY - HALFBOX) / (REALTYPE(BOXSIZE) + 1)));
      }
    } while (!crt::KEYPRESSED() && BSTATUS == 0 && LINKENDED.empty());

    if (crt::KEYPRESSED()) {
      POINTER = OLDPOINTER;  // the key wins over a click seen at the same moment
    } else {
      // A second button pressed before the first is let go makes it both.
      uint8_t BS = 0;
      do {
        GETMOUSEPOSITIONANDBUTTONSTATUS(BS, MX, MY);
        if (BS == 3) BSTATUS = 3;
      } while (BS != 0);
    }
  } else {
    while (!crt::KEYPRESSED() && LINKENDED.empty()) {
      if (LINKSTRIPDUE) SHOWLINKSTRIP();
    }
  }
  if (!LINKENDED.empty() && !crt::KEYPRESSED() && BSTATUS == 0) {
    SKIP = true;  // as a menu key: a selection is given up, the turn loop tells the player
    MOVED = false;
    return;
  }

  // Only the last key waiting counts; an extended key leaves its scan code.
  while (crt::KEYPRESSED()) GETCHAR = uint8_t(crt::READKEY());
  if (GETCHAR >= 'a' && GETCHAR <= 'z') GETCHAR = uint8_t(GETCHAR - 'a' + 'A');
  if (!KEYTABLE(GETCHAR)) KEYBOARD = false;  // a click leaves code 0, in no row

  switch (BSTATUS) {
    case 1: SELECTED = true; MOVED = false; break;
    case 2: ROTATE = true; MOVED = false; break;
    case 3: QUIT = true; break;
    default:
      if (!KEYBOARD) BEEP(1000, 100, true);
      break;
  }

  // Clamped before the comparison, so that a key pushing against an edge counts as no
  // movement. In the board editor X is left free for its trays beside the board.
  if (!EDIT) {
    if (POINTER.X < 0) POINTER.X = 0;
    if (POINTER.X > 7) POINTER.X = 7;
  }
  if (POINTER.Y < 0) POINTER.Y = 0;
  if (POINTER.Y > 7) POINTER.Y = 7;
  if (POINTER.X == OLDPOINTER.X && POINTER.Y == OLDPOINTER.Y) MOVED = false;
}
