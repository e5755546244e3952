// The kill tally beside the board: for each player a column of six slots in board rows
// 2..7 (row = kind + 1), each with the figure of the enemy kind destroyed, in the victim's
// colour, and further out the count as one character (48 + count, so 10 shows ':').
#include <string>

#include "lasgraph/figures.h"
#include "lasgraph/groups.h"
#include "lasgraph/panels.h"
#include "lasgraph/primitives.h"
#include "lasgraph/state.h"
#include "mouselib/mouselib.h"
#include "pc/graph/graph.h"

namespace {

struct TALLYCOLUMNSTYPE {
  int16_t PLAYER1COLUMN, PLAYER2COLUMN;  // figure columns, board-column coordinates
  int16_t OFFSET;                        // multiplier of the count's x position
};

// The 4-colour group, EGA with EDIT set, EGA with EDIT clear, VGA. On EGA the tally stands
// one column further out in play; the editor needs columns -2 and 9 for its trays.
constexpr TALLYCOLUMNSTYPE FOURCOLOURCOLUMNS = {-2, 9, 2};
constexpr TALLYCOLUMNSTYPE EGAEDITCOLUMNS = {-2, 9, 3};
constexpr TALLYCOLUMNSTYPE EGAPLAYCOLUMNS = {-3, 10, 3};
constexpr TALLYCOLUMNSTYPE VGACOLUMNS = {-2, 9, 1};

// Facing of each kind's figure (index = kind): player 1's slots point right, toward the
// board, player 2's left; pawns, rooks of player 2 and knights point up; 0: the queen.
constexpr uint8_t PLAYER1FACING[7] = {0, 1, 2, 1, 2, 0, 2};
constexpr uint8_t PLAYER2FACING[7] = {0, 1, 1, 1, 4, 0, 4};

// Draws the figure of kind PIECE in player PLAYER's slot, in the colour of the victim.
void DRAWTALLYFIGURE(uint8_t PIECE, uint8_t PLAYER, int16_t COLUMN, int16_t ROW) {
  const uint8_t COLOR = PLAYER == 1 ? PLAYER2COLOR : PLAYER1COLOR;
  const uint8_t VICTIM = PLAYER == 1 ? 2 : 1;
  const uint8_t FACING = PLAYER == 1 ? PLAYER1FACING[PIECE] : PLAYER2FACING[PIECE];
  DRAWFIGURE(PIECE, COLUMN, ROW, FACING, COLOR, VICTIM);
}

}  // namespace

void UPDATEKILLS(uint8_t PIECE, uint8_t PLAYER, bool DELETEPIECE, bool NOCHANGE) {
  if (MSUCCESS) HIDEMOUSEPOINTER();
  if (NOCHANGE) DELETEPIECE = false;

  if (PIECE != 0) {
    uint8_t COUNT = KILLS[PLAYER][PIECE];
    if (DELETEPIECE)
      COUNT--;
    else if (!NOCHANGE)
      COUNT++;
    KILLS[PLAYER][PIECE] = COUNT;

    // Drivers the game never runs on have no positions of their own: VGA's serve.
    const uint8_t GROUP = ADAPTERGROUP();
    TALLYCOLUMNSTYPE COLUMNS = VGACOLUMNS;
    if (GROUP == FOURCOLOURGROUP) COLUMNS = FOURCOLOURCOLUMNS;
    if (GROUP == EGAGROUP) COLUMNS = EDIT ? EGAEDITCOLUMNS : EGAPLAYCOLUMNS;
    const int16_t ROW = int16_t(PIECE + 1);

    // The figure is drawn once, at the first kill; a rising count leaves it alone.
    if (COUNT == 1 || (NOCHANGE && COUNT > 0)) {
      DRAWTALLYFIGURE(PIECE, PLAYER,
                      PLAYER == 1 ? COLUMNS.PLAYER1COLUMN : COLUMNS.PLAYER2COLUMN, ROW);
    }

    graph::SETTEXTJUSTIFY(graph::LEFTTEXT, graph::TOPTEXT);
    graph::SETFILLSTYLE(graph::SOLIDFILL, 0);
    graph::SETCOLOR(REFLECTORCOLOR);
    const int16_t H = int16_t(BOXSIZE / 2);
    const int16_t M = COLUMNS.OFFSET;
    const int16_t TOP = int16_t(GRIDSTARTY + ROW * (BOXSIZE + 1));

    if (COUNT > 0) {
      const int16_t X = int16_t(PLAYER == 1 ? H * M : graph::GETMAXX() - H * M);
      const int16_t Y = int16_t(TOP + H);
      const int16_t Y2 = int16_t(GRIDSTARTY + ROW * BOXSIZE + H + (ROW <= 4 ? 11 : 12));
      BAR(X, Y, X + 8 * M, Y2);
      graph::OUTTEXTXY(X, Y, std::string(1, char(48 + COUNT)));
    }

    if (COUNT == 0) {
      const int16_t BOTTOM = int16_t(GRIDSTARTY + (ROW + 1) * BOXSIZE + 10);
      if (PLAYER == 1)
        BAR(H * M, TOP, GRIDSTARTX - 5, BOTTOM);
      else
        BAR(graph::GETMAXX() - GRIDSTARTX + 5, TOP, graph::GETMAXX() - 5, BOTTOM);
    }
  }

  if (MSUCCESS) SHOWMOUSEPOINTER();
}
