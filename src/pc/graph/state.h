// What the graphics kernel keeps between calls.
#pragma once
#include "pc/graph/graph.h"
#include "pc/graph/modes.h"

namespace graph {

// Text style and justification (SETTEXTSTYLE, SETTEXTJUSTIFY).
struct TextSettings {
  int font = DEFAULTFONT, direction = HORIZDIR, size = 1;
  int horizontal = LEFTTEXT, vertical = TOPTEXT;
};

// Where drawing goes: absolute screen corners (inclusive) of the viewport, whose top-left
// corner is the origin of every drawing coordinate.
struct Viewport {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool clip = true;  // nothing is written outside it
};

// Colours, fill, write mode, viewport and current point (SETCOLOR ... MOVETO).
struct DrawSettings {
  int color = 0;                 // as given to SETCOLOR; masked when written
  int fill_pattern = SOLIDFILL;  // EMPTYFILL .. CLOSEDOTFILL
  int fill_color = 0;
  bool xor_mode = false;         // lines and rectangles only
  Viewport viewport;
  int cp_x = 0, cp_y = 0;        // current point, viewport-relative
};

struct KernelState {
  const GraphMode* mode = nullptr;  // the mode INITGRAPH set; kept over RESTORECRTMODE
  bool in_graphics = false;         // the adapter is in that mode now
  int result = GROK;                // what GRAPHRESULT reports next
  TextSettings text;
  DrawSettings draw;
};

KernelState& kernel();

}  // namespace graph
