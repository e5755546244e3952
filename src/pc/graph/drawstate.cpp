// SETCOLOR, SETFILLSTYLE, SETWRITEMODE, SETVIEWPORT, MOVETO and what the primitives derive
// from those settings.
#include "pc/graph/drawstate.h"

#include <algorithm>

#include "pc/graph/fill_patterns.h"
#include "pc/graph/graph.h"
#include "pc/graph/pixels.h"
#include "pc/graph/state.h"
#include "pc/machine/devices/video.h"

namespace graph {

namespace {
constexpr int ANDPUT = 3;
}

// Needs the mode already stored in the kernel: without one, GETMAXX, GETMAXY and GETMAXCOLOR
// return 0 and the viewport would shrink to a single pixel.
void reset_drawing_state() {
  DrawSettings& d = kernel().draw;
  d = DrawSettings{};
  d.color = GETMAXCOLOR();
  d.fill_pattern = SOLIDFILL;
  d.fill_color = GETMAXCOLOR();
  d.viewport = Viewport{0, 0, GETMAXX(), GETMAXY(), true};
}

ClipRect clip_rect() {
  const machine::Graphics& g = machine::video().gfx;
  ClipRect r{0, 0, g.width - 1, g.height - 1};
  const Viewport& v = kernel().draw.viewport;
  if (v.clip) {
    r.left = std::max(r.left, v.left);
    r.top = std::max(r.top, v.top);
    r.right = std::min(r.right, v.right);
    r.bottom = std::min(r.bottom, v.bottom);
  }
  return r;
}

int64_t screen_x(int x) { return int64_t(x) + kernel().draw.viewport.left; }
int64_t screen_y(int y) { return int64_t(y) + kernel().draw.viewport.top; }

void plot_clipped(const ClipRect& clip, int64_t x, int64_t y, int color, bool xor_mode) {
  // The test runs on the 64-bit values, so a far-off point is dropped before the casts to int
  // could turn it into a wrong pixel.
  if (clip.contains(x, y)) plot(int(x), int(y), color, xor_mode);
}

void plot_in_viewport(int x, int y, int color) {
  plot_clipped(clip_rect(), screen_x(x), screen_y(y), color);
}

// Indexed by screen row, not viewport row, so the pattern repeats every 8 rows and neighbouring
// fills line up: row 13 takes pattern row 5.
uint8_t fill_row(int y) { return FILL_PATTERNS[kernel().draw.fill_pattern][y & 7]; }

void SETCOLOR(int color) { kernel().draw.color = color; }
int GETCOLOR() { return kernel().draw.color; }

void SETFILLSTYLE(int pattern, int color) {
  // A rejected call changes neither pattern nor colour; in a 16-colour mode, colour 16 fails.
  if (pattern < EMPTYFILL || pattern > CLOSEDOTFILL || color < 0 || color > GETMAXCOLOR()) {
    kernel().result = GRERROR;
    return;
  }
  kernel().draw.fill_pattern = pattern;
  kernel().draw.fill_color = color;
}

// AND is drawn as XOR and OR / NOT as copy, as the original drivers did.
void SETWRITEMODE(int mode) { kernel().draw.xor_mode = mode == XORPUT || mode == ANDPUT; }

void SETVIEWPORT(int x1, int y1, int x2, int y2, bool clip) {
  // Corners are absolute screen pixels, not relative to the old viewport; a single pixel (x1 ==
  // x2, y1 == y2) is accepted.
  if (x1 < 0 || y1 < 0 || x2 > GETMAXX() || y2 > GETMAXY() || x1 > x2 || y1 > y2) {
    kernel().result = GRERROR;
    return;
  }
  DrawSettings& d = kernel().draw;
  d.viewport = Viewport{x1, y1, x2, y2, clip};
  // The current point is viewport-relative, so it goes to the new top left corner.
  d.cp_x = d.cp_y = 0;
}

void MOVETO(int x, int y) {
  kernel().draw.cp_x = x;
  kernel().draw.cp_y = y;
}
int GETX() { return kernel().draw.cp_x; }
int GETY() { return kernel().draw.cp_y; }

}  // namespace graph
