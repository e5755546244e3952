// What the two kinds of font share: where a string goes relative to its reference point.
// Each font lays a string out horizontally in offsets (dx, dy) from the reference point;
// vertical text is that layout turned 90 degrees counter-clockwise about the point, so it
// reads upward and the tops of the letters face left.
#pragma once
#include <string_view>

namespace graph {

struct TextAnchor {
  int x, y;       // the reference point on the screen
  bool vertical;
};

inline void text_to_screen(const TextAnchor& a, int dx, int dy, int& sx, int& sy) {
  if (a.vertical) {
    sx = a.x + dy;
    sy = a.y - dx;
  } else {
    sx = a.x + dx;
    sy = a.y + dy;
  }
}

// Offset of the start of a string of width `width` for a horizontal justification.
int justify_start(int horizontal, int width);

// The bitmap font (size 1..10).
int bitmap_text_width(std::string_view text, int size);
int bitmap_text_height(int size);
void draw_bitmap_text(const TextAnchor& a, std::string_view text, int size, int horizontal,
                      int vertical, int color);

// The stroked fonts 1..4 (size 1..10).
int stroke_text_width(int font, std::string_view text, int size);
int stroke_text_height(int font, int size);
void draw_stroke_text(const TextAnchor& a, std::string_view text, int font, int size,
                      int horizontal, int vertical);

}  // namespace graph
