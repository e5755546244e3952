// The editor's screen: the board with its pieces, the two boxes in the tally columns, the
// starting-player square, and the message about missing kings. The boxes' counts are
// kept by the box routines (editor_boxes.cpp).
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

void DOEDITBOARD() {
  // The editor's own mode; and a play menu called from it must not draw the game board.
  EDIT = true;
  DIP = true;
  graph::CLEARDEVICE();
  BUILDGRID();
  DRAWCONTROLPANEL();
  ERASEUNDOBUTTON();
  RESTRICTMOUSE(SCREEN);

  EMPTYSURPLUS();
  for (uint8_t SIDE = 1; SIDE <= 2; SIDE++) {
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
  ERASEPOINTER(PLAYERSQUARECOLUMN, PLAYERSQUAREROW);
  // All of the inside, up to the grid lines: on the 4-colour screens player 2's colour
  // is the grid's, and a line of it left inside would stop the next fill short.
  const int16_t LEFT = GRIDSTARTX + PLAYERSQUARECOLUMN * (BOXSIZE + 1),
                TOP = GRIDSTARTY + PLAYERSQUAREROW * (BOXSIZE + 1);
  graph::SETFILLSTYLE(graph::SOLIDFILL, 0);
  graph::BAR(LEFT + 1, TOP + 1, LEFT + BOXSIZE, TOP + BOXSIZE);
  graph::SETFILLSTYLE(graph::SOLIDFILL, CURRENTPLAYER == 1 ? PLAYER1COLOR : PLAYER2COLOR);
  FLOODFILL(LEFT + 2, TOP + 1, GRIDLINECOLOR);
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
