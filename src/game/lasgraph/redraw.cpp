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
      DRAWFIGURE(CELL.PIECE, X, Y, CELL.ROTATION, COLOR, CELL.PLAYER);  // an empty square: nothing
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
