// The editor's screen: the board with its pieces, the two boxes in the tally columns, the
// starting-player square, and the message about missing kings.
#include "lasgraph/figures.h"
#include "lasgraph/graphics.h"
#include "lasgraph/input.h"
#include "lasgraph/panels.h"
#include "lasgraph/primitives.h"
#include "lasgraph/state.h"
#include "lummenu/editor.h"
#include "lummenu/editor_boxes.h"
#include "mouselib/mouselib.h"
#include "pc/crt/crt.h"
#include "pc/graph/graph.h"

// Pieces on the board beyond a full box, by box and kind; set up by DOEDITBOARD.
static KILLSTYPE SURPLUS;

uint8_t OPP(uint8_t SIDE) { return SIDE == 1 ? 2 : 1; }

uint8_t OWNERCOLOR(uint8_t OWNER) { return OWNER == 1 ? PLAYER1COLOR : PLAYER2COLOR; }

void DRAWEDITPIECE(uint8_t KIND, int16_t X, int16_t Y, uint8_t ROTATION, uint8_t COLOR,
                   uint8_t OWNER) {
  DRAWFIGURE(KIND, X, Y, ROTATION, COLOR, OWNER);
  EDIT = true;
}

void GIVEBACK(uint8_t KIND, uint8_t OWNER) {
  if (KIND == 0) return;
  const uint8_t SIDE = OPP(OWNER);
  if (SURPLUS[SIDE][KIND] > 0) {
    SURPLUS[SIDE][KIND]--;
    return;
  }
  UPDATEKILLS(KIND, SIDE, false, false);
  EDIT = true;
}

bool TAKEFROMBOX(uint8_t KIND, uint8_t SIDE) {
  if (KIND == 0) return false;
  if (KILLS[SIDE][KIND] == 0) {
    SURPLUS[SIDE][KIND]++;
    return false;
  }
  UPDATEKILLS(KIND, SIDE, true, false);
  EDIT = true;
  if (KILLS[SIDE][KIND] != 0) return false;
  // The bar that clears an emptied row reaches into the top of the row below, where the
  // figure starts on the smaller screens: the rows below are drawn again, on cleared
  // squares (a fill stops at what is left of the old figure).
  for (uint8_t BELOW = uint8_t(KIND + 1); BELOW <= 6; BELOW++) {
    ERASEGRID(SIDE == 1 ? -2 : 9, int16_t(BELOW + 1), 0);
    UPDATEKILLS(BELOW, SIDE, false, true);
    EDIT = true;
  }
  return true;
}

void DOEDITBOARD() {
  // The editor's own mode; and a play menu called from it must not draw the game board.
  EDIT = true;
  DIP = true;
  graph::CLEARDEVICE();
  BUILDGRID();
  DRAWCONTROLPANEL();
  ERASEUNDOBUTTON();
  RESTRICTMOUSE(SCREEN);

  for (uint8_t SIDE = 1; SIDE <= 2; SIDE++) {
    for (uint8_t KIND = 1; KIND <= 6; KIND++) SURPLUS[SIDE][KIND] = 0;
    for (uint8_t KIND = 1; KIND <= 5; KIND++) {
      KILLS[SIDE][KIND] = 9;
      UPDATEKILLS(KIND, SIDE, false, true);
      EDIT = true;
    }
    UPDATEKILLS(6, SIDE, false, false);  // one king more than the box held
  }
  DRAWCREDITS();

  for (int16_t X = 0; X <= 7; X++) {
    for (int16_t Y = 0; Y <= 7; Y++) {
      const CELLTYPE CELL = PIECEDATA[X][Y];
      if (CELL.PIECE == 0) continue;
      DRAWEDITPIECE(CELL.PIECE, X, Y, CELL.ROTATION, OWNERCOLOR(CELL.PLAYER), CELL.PLAYER);
      TAKEFROMBOX(CELL.PIECE, OPP(CELL.PLAYER));
    }
  }

  BUILDGRID();
  if (MSUCCESS) SHOWMOUSEPOINTER();
}

void FILLPLAYERBOX() {
  HIDEMOUSEPOINTER();
  // The fill stops at the grid lines; a cursor frame on them would let it run out over
  // the whole screen, so the square's own lines are put back first.
  ERASEPOINTER(9, 1);
  // All of the inside, up to the grid lines: on the 4-colour screens player 2's colour
  // is the grid's, and a line of it left inside would stop the next fill short.
  const int16_t LEFT = GRIDSTARTX + 9 * (BOXSIZE + 1), TOP = GRIDSTARTY + BOXSIZE + 1;
  graph::SETFILLSTYLE(graph::SOLIDFILL, 0);
  graph::BAR(LEFT + 1, TOP + 1, LEFT + BOXSIZE, TOP + BOXSIZE);
  graph::SETFILLSTYLE(graph::SOLIDFILL, CURRENTPLAYER == 1 ? PLAYER1COLOR : PLAYER2COLOR);
  FLOODFILL(GRIDSTARTX + 9 * BOXSIZE + 11, GRIDSTARTY + BOXSIZE + 2, GRIDLINECOLOR);
  SHOWMOUSEPOINTER();
}

void USEKINGMESG() {
  graph::RESTORECRTMODE();
  crt::GOTOXY(22, 12);
  crt::WRITE("You must have both Kings setup to continue...");
  crt::GOTOXY(1, 25);
  crt::WRITE("Press any key to edit setup again...");
  crt::READKEY();
  INITGRAPHICS(GD, GM);
  // The redraw raises each king count by one and lowers it for every king on the board.
  KILLS[1][6] = 0;
  KILLS[2][6] = 0;
  DOEDITBOARD();
}

void EDITSCREENPOWERON() { SURPLUS = {}; }
