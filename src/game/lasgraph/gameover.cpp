// The end of a game: "GAME OVER" in large letters over the board until a key is pressed,
// then back to the text screen. No game state is reset here.
#include "fontlib/fontlib.h"
#include "lasgraph/groups.h"
#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "mouselib/mouselib.h"
#include "pc/crt/crt.h"
#include "pc/graph/graph.h"

void GOGAMEOVER() {
  HIDEMOUSEPOINTER();
  graph::SETTEXTJUSTIFY(graph::CENTERTEXT, graph::CENTERTEXT);
  graph::SETCOLOR(REFLECTORCOLOR);
  const uint8_t GROUP = ADAPTERGROUP();
  const uint16_t CHARSIZE = GROUP == FOURCOLOURGROUP ? 4 : GROUP == EGAGROUP ? 5 : 7;
  SETTEXTSTYLE(1, 0, CHARSIZE);  // triplex
  graph::OUTTEXTXY(graph::GETMAXX() / 2, graph::GETMAXY() / 2, "GAME OVER");

  // One character is read: a function key leaves its scan code in the buffer.
  while (!crt::KEYPRESSED()) {
  }
  crt::READKEY();
  graph::RESTORECRTMODE();
}
