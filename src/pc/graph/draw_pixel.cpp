// PUTPIXEL and GETPIXEL: viewport-relative single pixels.
#include "pc/graph/drawstate.h"
#include "pc/graph/graph.h"
#include "pc/graph/pixels.h"

namespace graph {

// Copy mode whatever the write mode.
void PUTPIXEL(int x, int y, int color) {
  plot_in_viewport(x, y, color);
  picture_changed();
}

// Reads anywhere on the screen, clipping or not; 0 off the screen.
int GETPIXEL(int x, int y) {
  const int64_t sx = screen_x(x), sy = screen_y(y);
  if (sx < 0 || sy < 0 || sx > GETMAXX() || sy > GETMAXY()) return 0;
  return pixel_at(int(sx), int(sy));
}

}  // namespace graph
