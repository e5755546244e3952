// The full redraw of the game screen from the shared state, after the screen was lost to
// a text screen (shell, save, load, play menu) or to the board editor.
#include "lasgraph/figures.h"
#include "lasgraph/graphics.h"
#include "lasgraph/input.h"
#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "mouselib/mouselib.h"

void DOBOARD() {
  const bool OLDSOUNDON = SOUNDON;
  if (MSUCCESS) HIDEMOUSEPOINTER();
  if (DIP) EDIT = false;
  BUILDGRID();

  for (int16_t X = 0; X <= 7; X++) {
    for (int16_t Y = 0; Y <= 7; Y++) {
      const CELLTYPE CELL = PIECEDATA[X][Y];
      const uint8_t COLOR = CELL.PLAYER == 1 ? PLAYER1COLOR : PLAYER2COLOR;
      switch (CELL.PIECE) {
        case 1: DRAWPAWN(X, Y, CELL.ROTATION, COLOR, CELL.PLAYER); break;
        case 2: DRAWROOK(X, Y, CELL.ROTATION, COLOR, CELL.PLAYER); break;
        case 3: DRAWKNIGHT(X, Y, CELL.ROTATION, COLOR, CELL.PLAYER); break;
        case 4: DRAWBISHOP(X, Y, CELL.ROTATION, COLOR, CELL.PLAYER); break;
        case 5: DRAWQUEEN(X, Y, COLOR, CELL.PLAYER); break;
        case 6: DRAWKING(X, Y, CELL.ROTATION, COLOR, CELL.PLAYER); break;
        default: break;  // an empty square
      }
    }
  }

  DRAWCONTROLPANEL();
  ERASEUNDOBUTTON();
  DRAWPLAYERSINFO();
  DRAWCREDITS();
  for (uint8_t P = 1; P <= 2; P++)
    for (uint8_t K = 1; K <= 6; K++) UPDATEKILLS(K, P, false, true);  // redraw, no count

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
