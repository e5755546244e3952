// BAR, BAR3D and CLEARDEVICE.
#include "pc/graph/bars.h"

#include <algorithm>
#include <utility>

#include "pc/graph/fill_patterns.h"
#include "pc/graph/graph.h"
#include "pc/graph/lines.h"
#include "pc/graph/pixels.h"
#include "pc/graph/state.h"
#include "pc/machine/devices/video.h"

namespace graph {

void fill_rect(const ClipRect& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int left = int(std::max<int64_t>(x1, clip.left));
  const int right = int(std::min<int64_t>(x2, clip.right));
  const int top = int(std::max<int64_t>(y1, clip.top));
  const int bottom = int(std::min<int64_t>(y2, clip.bottom));
  const int color = kernel().draw.fill_color;
  for (int y = top; y <= bottom && left <= right; ++y) fill_span(left, right, y, fill_row(y), color);
}

void BAR(int left, int top, int right, int bottom) {
  fill_rect(clip_rect(), screen_x(left), screen_y(top), screen_x(right), screen_y(bottom));
  picture_changed();
}

// The front face, then its outline in the drawing colour, then the top and the right side
// receding up and to the right by `depth` pixels. Always copy mode.
void BAR3D(int left, int top, int right, int bottom, int depth, bool top_drawn) {
  const ClipRect clip = clip_rect();
  int64_t l = screen_x(left), t = screen_y(top), r = screen_x(right), b = screen_y(bottom);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  fill_rect(clip, l, t, r, b);
  const int color = kernel().draw.color;
  draw_rectangle(clip, l, t, r, b, color, false);
  const int64_t d = depth;
  if (top_drawn) {
    draw_line(clip, l, t, l + d, t - d, color, false);
    draw_line(clip, l + d, t - d, r + d, t - d, color, false);
    draw_line(clip, r + d, t - d, r, t, color, false);
  }
  if (d != 0) {
    draw_line(clip, r + d, t - d, r + d, b - d, color, false);
    draw_line(clip, r + d, b - d, r, b, color, false);
  }
  picture_changed();
}

// The whole screen in colour 0, whatever the viewport; the current point goes home.
void CLEARDEVICE() {
  machine::Graphics& g = machine::video().gfx;
  for (int y = 0; y < g.height; ++y) fill_span(0, g.width - 1, y, 0x00, 0);
  MOVETO(0, 0);
  picture_changed();
}

}  // namespace graph
