// The drawing settings as the primitives use them: where they may write, and how
// viewport-relative coordinates become screen coordinates.
#pragma once
#include <cstdint>

namespace graph {

// INITGRAPH's defaults: colour and solid fill in the highest colour, copy mode, the whole
// screen as viewport with clipping, current point (0, 0).
void reset_drawing_state();

// The screen pixels drawing may write: the viewport when clipping is on, else the screen.
// Absolute and inclusive; empty (right < left) when there is no picture.
struct ClipRect {
  int left, top, right, bottom;
  bool contains(int64_t x, int64_t y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};
ClipRect clip_rect();

// Viewport-relative to screen coordinates; 64 bits, so no coordinate can overflow.
int64_t screen_x(int x);
int64_t screen_y(int y);

// Writes one pixel given in screen coordinates if `clip` contains it.
void plot_clipped(const ClipRect& clip, int64_t x, int64_t y, int color, bool xor_mode = false);

// A viewport-relative point, clipped like every primitive; copy mode.
void plot_in_viewport(int x, int y, int color);

}  // namespace graph
