// The stroked fonts: Hershey glyphs scaled to the character size and drawn as solid lines
// in the current colour. The baseline sits TEXTHEIGHT below the reference point for top
// justification, half of it for centre, on the point for bottom; descenders go below it.
#include "pc/graph/fonts_stroke.h"
#include "pc/graph/graph.h"
#include "pc/graph/lines.h"
#include "pc/graph/pixels.h"
#include "pc/graph/text_layout.h"

namespace graph {

namespace {

// Character sizes 1..10 relative to the native size 4.
constexpr int SIZE_RATIO[11][2] = {{1, 1}, {3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3},
                                   {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}};

// TEXTHEIGHT at size 4 (capital top to descender bottom), which fixes each font's scale.
constexpr int HEIGHT_AT_SIZE_4[4] = {31, 9, 32, 32};

struct Scale {  // pixels per font unit, num / den
  long num, den;
};

Scale scale_of(int font, int size) {
  const StrokeFont& f = STROKE_FONTS[font - 1];
  return {long(HEIGHT_AT_SIZE_4[font - 1]) * SIZE_RATIO[size][0],
          long(f.descender - f.cap_top) * SIZE_RATIO[size][1]};
}

long floor_div(long a, long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

int truncated(Scale s, long units) { return int(units * s.num / s.den); }

int rounded(Scale s, long units) { return int(floor_div(2 * units * s.num + s.den, 2 * s.den)); }

const StrokeGlyph* glyph_of(const StrokeFont& f, char c) {
  int code = static_cast<unsigned char>(c);
  if (code < STROKE_FIRST_CHAR || code > STROKE_LAST_CHAR) return nullptr;
  return &f.glyphs[code - STROKE_FIRST_CHAR];
}

long advance_units(const StrokeFont& f, std::string_view text) {
  long units = 0;
  for (char c : text)
    if (const StrokeGlyph* g = glyph_of(f, c)) units += g->right - g->left;
  return units;
}

}  // namespace

int stroke_text_width(int font, std::string_view text, int size) {
  return truncated(scale_of(font, size), advance_units(STROKE_FONTS[font - 1], text));
}

int stroke_text_height(int font, int size) {
  const StrokeFont& f = STROKE_FONTS[font - 1];
  return truncated(scale_of(font, size), f.descender - f.cap_top);
}

void draw_stroke_text(const TextAnchor& a, std::string_view text, int font, int size,
                      int horizontal, int vertical) {
  const StrokeFont& f = STROKE_FONTS[font - 1];
  Scale s = scale_of(font, size);
  int dx0 = justify_start(horizontal, stroke_text_width(font, text, size));
  int height = stroke_text_height(font, size);
  int baseline = vertical == TOPTEXT ? height : vertical == CENTERTEXT ? height / 2 : 0;
  const ClipRect clip = clip_rect();
  int color = GETCOLOR();
  long pen = 0;  // font units from the start of the string to the current glyph
  for (char c : text) {
    const StrokeGlyph* g = glyph_of(f, c);
    if (!g) continue;
    const StrokePoint* p = f.points + g->first;
    bool down = false;
    int last_x = 0, last_y = 0;
    for (int i = 0; i < g->count; ++i) {
      if (p[i].x == STROKE_PEN_UP) {
        down = false;
        continue;
      }
      int x, y;
      text_to_screen(a, dx0 + rounded(s, pen + p[i].x - g->left),
                     baseline + rounded(s, p[i].y - f.baseline), x, y);
      bool alone = !down && (i + 1 == g->count || p[i + 1].x == STROKE_PEN_UP);
      // Solid lines in copy mode, whatever the line settings and write mode.
      if (down || alone)
        draw_line(clip, screen_x(down ? last_x : x), screen_y(down ? last_y : y), screen_x(x),
                  screen_y(y), color, false);
      last_x = x, last_y = y;
      down = true;
    }
    pen += g->right - g->left;
  }
  picture_changed();
}

}  // namespace graph
