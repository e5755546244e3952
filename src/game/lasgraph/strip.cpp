// The message strip: one line across the bottom of the screen (the top line on the
// 320 x 200 screens, where the control panel fills the bottom) for the credits or a warning.
// Written in the text style last set, without hiding the mouse pointer.
#include <string_view>

#include "lasgraph/groups.h"
#include "lasgraph/panels.h"
#include "lasgraph/primitives.h"
#include "lasgraph/state.h"
#include "pc/graph/graph.h"

namespace {

void WRITESTRIP(std::string_view TEXT) {
  graph::SETCOLOR(REFLECTORCOLOR);
  graph::SETFILLSTYLE(graph::SOLIDFILL, 0);
  const int16_t C = int16_t(graph::GETMAXX() / 2);
  if (ADAPTERGROUP() == FOURCOLOURGROUP) {
    graph::SETTEXTJUSTIFY(graph::CENTERTEXT, graph::TOPTEXT);
    BAR(C - 240, 0, C + 240, 7);
    graph::OUTTEXTXY(C, 0, TEXT);
  } else {
    graph::SETTEXTJUSTIFY(graph::CENTERTEXT, graph::BOTTOMTEXT);
    BAR(C - 240, graph::GETMAXY(), C + 240, graph::GETMAXY() - 8);
    graph::OUTTEXTXY(C, graph::GETMAXY(), TEXT);
  }
}

}  // namespace

// While the link of a game between two machines is broken, the strip says so instead.
void DRAWCREDITS() { WRITESTRIP(LINKSTRIP.empty() ? "Lumenjoust by:  Orvel Tamsin" : std::string_view(LINKSTRIP)); }

// Stays until the credits are written again by the next move or redraw.
void NOTYOURTURN() { WRITESTRIP("THAT IS NOT YOUR PIECE!"); }

void SHOWLINKSTRIP() {
  LINKSTRIPDUE = false;
  DRAWCREDITS();
}
