#include "pc/graph/lines.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "pc/graph/graph.h"
#include "pc/graph/pixels.h"
#include "pc/graph/state.h"

namespace graph {

void draw_line(const ClipRect& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int color,
               bool xor_mode) {
  // Walk along the major axis a; b is the minor axis.
  const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
  int64_t a1 = steep ? y1 : x1, b1 = steep ? x1 : y1;
  int64_t a2 = steep ? y2 : x2, b2 = steep ? x2 : y2;
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  auto put = [&](int64_t a, int64_t b) {
    plot_clipped(clip, steep ? b : a, steep ? a : b, color, xor_mode);
  };
  const int64_t da = a2 - a1, db = std::abs(b2 - b1), step = b2 >= b1 ? 1 : -1;
  if (da == 0) {
    put(a1, b1);
    return;
  }
  // Only the part of the walk inside the clip rectangle is visited, so lines of any
  // length cost at most the width of the screen.
  const int64_t a_min = steep ? clip.top : clip.left, a_max = steep ? clip.bottom : clip.right;
  const int64_t first = std::max<int64_t>(0, a_min - a1), last = std::min(da, a_max - a1);
  if (first > last) return;
  // Pixel i lies at b1 + step * floor((2 i db + da) / 2 da): i * db / da rounded half up.
  const int64_t two_da = 2 * da;
  const __int128 start = __int128(2) * first * db + da;
  int64_t whole = int64_t(start / two_da), rest = int64_t(start % two_da);
  for (int64_t i = first; i <= last; ++i) {
    put(a1 + i, b1 + step * whole);
    rest += 2 * db;
    if (rest >= two_da) {
      rest -= two_da;
      ++whole;
    }
  }
}

void draw_rectangle(const ClipRect& clip, int64_t left, int64_t top, int64_t right,
                    int64_t bottom, int color, bool xor_mode) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left == right || top == bottom) {  // a line: its pixels once
    draw_line(clip, left, top, right, bottom, color, xor_mode);
    return;
  }
  draw_line(clip, left, top, right - 1, top, color, xor_mode);
  draw_line(clip, right, top, right, bottom - 1, color, xor_mode);
  draw_line(clip, left + 1, bottom, right, bottom, color, xor_mode);
  draw_line(clip, left, top + 1, left, bottom, color, xor_mode);
}

void LINE(int x1, int y1, int x2, int y2) {
  const DrawSettings& d = kernel().draw;
  draw_line(clip_rect(), screen_x(x1), screen_y(y1), screen_x(x2), screen_y(y2), d.color,
            d.xor_mode);
  picture_changed();
}

void LINETO(int x, int y) {
  LINE(GETX(), GETY(), x, y);
  MOVETO(x, y);
}

void RECTANGLE(int left, int top, int right, int bottom) {
  const DrawSettings& d = kernel().draw;
  draw_rectangle(clip_rect(), screen_x(left), screen_y(top), screen_x(right), screen_y(bottom),
                 d.color, d.xor_mode);
  picture_changed();
}

}  // namespace graph
