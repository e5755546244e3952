// Turning a piece on its square: one step clockwise, knights between their two settings,
// the queen not at all; the square is cleared and the piece redrawn in its owner's colour.
#include "lasgraph/figures.h"
#include "lasgraph/state.h"
#include "mouselib/mouselib.h"
#include "pc/graph/graph.h"

void ROTATEPIECE(int16_t X, int16_t Y) {
  HIDEMOUSEPOINTER();
  if (PIECEDATA[X][Y].PIECE != 0) {
    const uint8_t ROTATION = PIECEDATA[X][Y].ROTATION;
    const uint8_t PLAYER = PIECEDATA[X][Y].PLAYER;
    const uint8_t PIECE = PIECEDATA[X][Y].PIECE;
    // Cleared as ERASEGRID does, leaving the last pixel row and column alone.
    const int16_t LEFT = GRIDSTARTX + X * (BOXSIZE + 1);
    const int16_t TOP = GRIDSTARTY + Y * (BOXSIZE + 1);
    graph::SETFILLSTYLE(graph::SOLIDFILL, 0);
    graph::BAR(LEFT + 1, TOP + 1, LEFT + BOXSIZE - 1, TOP + BOXSIZE - 1);

    uint8_t DIRECTION = ROTATION + 1;
    if (DIRECTION > 4) DIRECTION = 1;
    if (PIECE == 3 && DIRECTION > 2) DIRECTION = 1;
    if (PIECE == 5) DIRECTION = 0;

    if (PLAYER == 1) PLAYERCOLOR = PLAYER1COLOR;
    if (PLAYER == 2) PLAYERCOLOR = PLAYER2COLOR;

    DRAWFIGURE(PIECE, X, Y, DIRECTION, PLAYERCOLOR, PLAYER);
    PIECEDATA[X][Y].ROTATION = DIRECTION;  // for the queen this writes 0
  }
  SHOWMOUSEPOINTER();
}
