// The players' panel: each name above its side of the board and a "Kills:" label over the
// tally below it.
#include "fontlib/fontlib.h"
#include "lasgraph/groups.h"
#include "lasgraph/panels.h"
#include "lasgraph/primitives.h"
#include "lasgraph/state.h"
#include "pc/graph/graph.h"

void DRAWPLAYERSINFO() {
  SETTEXTSTYLE(0, 0, 1);
  graph::SETTEXTJUSTIFY(graph::CENTERTEXT, graph::TOPTEXT);
  const uint8_t GROUP = ADAPTERGROUP();

  // The middles of the margins left and right of the board.
  const int16_t L = int16_t(GRIDSTARTX / 2);
  const int16_t R = int16_t(graph::GETMAXX() - GRIDSTARTX / 2);

  const bool LARGE = GROUP == EGAGROUP || GROUP == VGAGROUP;
  if (LARGE) {
    // Ten copies in the piece colour, each one pixel further up and outward, make a solid
    // shadow behind the name written last in the pointer colour.
    graph::SETCOLOR(PLAYER1COLOR);
    for (int I = 1; I <= 10; I++) graph::OUTTEXTXY(L - I, GRIDSTARTY - I, PLAYER1NAME);
    graph::SETCOLOR(PLAYER1POINTERCOLOR);
    graph::OUTTEXTXY(L, GRIDSTARTY, PLAYER1NAME);
    graph::SETCOLOR(PLAYER2COLOR);
    for (int I = 1; I <= 10; I++) graph::OUTTEXTXY(R + I, GRIDSTARTY - I, PLAYER2NAME);
    graph::SETCOLOR(PLAYER2POINTERCOLOR);
    graph::OUTTEXTXY(R, GRIDSTARTY, PLAYER2NAME);
  } else if (GROUP == FOURCOLOURGROUP) {
    graph::SETCOLOR(PLAYER1COLOR);
    graph::OUTTEXTXY(L, GRIDSTARTY, PLAYER1NAME);
    graph::SETCOLOR(PLAYER2COLOR);
    graph::OUTTEXTXY(R, GRIDSTARTY, PLAYER2NAME);
  }

  // "Kills:" on a filled ellipse; the 4-colour screens have no room for it.
  if (LARGE) {
    const int16_t Y0 = GROUP == EGAGROUP ? 65 : 85;
    graph::SETCOLOR(PLAYER1POINTERCOLOR);
    graph::SETFILLSTYLE(graph::SOLIDFILL, PLAYER1COLOR);
    graph::ELLIPSE(L - 2, Y0 + 2, 0, 360, 48, 8);
    FLOODFILL(L, Y0, PLAYER1POINTERCOLOR);
    graph::OUTTEXTXY(L, Y0, "Kills:");
    graph::SETCOLOR(PLAYER2POINTERCOLOR);
    graph::SETFILLSTYLE(graph::SOLIDFILL, PLAYER2COLOR);
    graph::ELLIPSE(R - 2, Y0 + 2, 0, 360, 48, 8);
    FLOODFILL(R, Y0, PLAYER2POINTERCOLOR);
    graph::OUTTEXTXY(R, Y0, "Kills:");
  } else if (GROUP == FOURCOLOURGROUP) {
    graph::SETCOLOR(PLAYER1COLOR);
    graph::OUTTEXTXY(L, 35, "Kills:");
    graph::SETCOLOR(PLAYER2COLOR);
    graph::OUTTEXTXY(R, 35, "Kills:");
  }
}
