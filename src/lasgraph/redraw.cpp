// The full redraw of the game screen from the shared state. Placeholder: the figures and
// panels it calls draw nothing yet, and the kill tally is not redrawn yet.
#include "lasgraph/figures.h"
#include "lasgraph/graphics.h"
#include "lasgraph/input.h"
#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "mouselib/mouselib.h"

void DOBOARD() {
  bool OLDSOUNDON = SOUNDON;
  if (MSUCCESS) HIDEMOUSEPOINTER();
  if (DIP) EDIT = false;
  BUILDGRID();
  for (int16_t X = 0; X <= 7; X++) {
    for (int16_t Y = 0; Y <= 7; Y++) {
      const CELLTYPE CELL = PIECEDATA[X][Y];
      uint8_t COLOR = CELL.PLAYER == 1 ? PLAYER1COLOR : PLAYER2COLOR;
      switch (CELL.PIECE) {
        case 1: DRAWPAWN(X, Y, CELL.ROTATION, COLOR, CELL.PLAYER); break;
        case 2: DRAWROOK(X, Y, CELL.ROTATION, COLOR, CELL.PLAYER); break;
        case 3: DRAWKNIGHT(X, Y, CELL.ROTATION, COLOR, CELL.PLAYER); break;
        case 4: DRAWBISHOP(X, Y, CELL.ROTATION, COLOR, CELL.PLAYER); break;
        case 5: DRAWQUEEN(X, Y, COLOR, CELL.PLAYER); break;
        case 6: DRAWKING(X, Y, CELL.ROTATION, COLOR, CELL.PLAYER); break;
        default: break;
      }
    }
  }
  DRAWCONTROLPANEL();
  ERASEUNDOBUTTON();
  DRAWPLAYERSINFO();
  DRAWCREDITS();
  // The kill tally (UPDATEKILLS for every slot) comes with the panels.
  if (DIP) EDIT = false;
  POINTER = {3, 3};
  uint8_t BUTTONS = 0;
  INITMOUSE(MSUCCESS, BUTTONS);
  if (MSUCCESS) {
    SHOWMOUSEPOINTER();
    RESTRICTMOUSE(BOARD);
  }
  SOUNDON = OLDSOUNDON;
}
