// The built-in 8 x 8 font: each set dot becomes a size x size block in the current colour;
// clear dots leave the background alone. Text always writes in copy mode. Coordinates are
// relative to the viewport, which also clips when clipping is on.
#include "pc/graph/drawstate.h"
#include "pc/graph/graph.h"
#include "pc/graph/pixels.h"
#include "pc/graph/text_layout.h"
#include "pc/machine/devices/textfont.h"

namespace graph {

int bitmap_text_width(std::string_view text, int size) { return 8 * size * int(text.size()); }

int bitmap_text_height(int size) { return 8 * size; }

void draw_bitmap_text(const TextAnchor& a, std::string_view text, int size, int horizontal,
                      int vertical, int color) {
  int dx0 = justify_start(horizontal, bitmap_text_width(text, size));
  int height = bitmap_text_height(size);
  const ClipRect clip = clip_rect();
  int dy0 = vertical == TOPTEXT ? 0 : vertical == CENTERTEXT ? -(height / 2) : -height;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = machine::FONT_8X8[static_cast<unsigned char>(text[i])];
    int cell_x = dx0 + 8 * size * int(i);
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        if (!(glyph[row] & (0x80 >> col))) continue;
        for (int by = 0; by < size; ++by)
          for (int bx = 0; bx < size; ++bx) {
            int sx, sy;
            text_to_screen(a, cell_x + col * size + bx, dy0 + row * size + by, sx, sy);
            plot_clipped(clip, screen_x(sx), screen_y(sy), color);
          }
      }
  }
  picture_changed();
}

}  // namespace graph
