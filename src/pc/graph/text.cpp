// SETTEXTSTYLE, SETTEXTJUSTIFY and text output, dispatched to the bitmap or stroked font.
#include <algorithm>

#include "pc/graph/graph.h"
#include "pc/graph/state.h"
#include "pc/graph/text.h"
#include "pc/graph/text_layout.h"

namespace graph {

namespace {

// Size 0 means the user character size for stroked fonts; we keep it at 1:1, which is size 4.
int effective_size(const TextSettings& t) {
  // The bitmap font has no size 0, so it is raised to 1.
  if (t.font == DEFAULTFONT) return std::max(t.size, 1);
  return t.size == 0 ? 4 : t.size;
}

}  // namespace

void reset_text_state() { kernel().text = TextSettings{}; }

void SETTEXTSTYLE(int font, int direction, int char_size) {
  // A bad font number leaves the whole previous style in place, direction and size included.
  if (font < DEFAULTFONT || font > GOTHICFONT) {
    kernel().result = GRINVALIDFONTNUM;
    return;
  }
  TextSettings& t = kernel().text;
  t.font = font;
  t.direction = direction == VERTDIR ? VERTDIR : HORIZDIR;
  // Size 0 is stored as it is, because effective_size gives it a meaning per font when text is
  // measured or drawn; 12 becomes 10 and -3 becomes 0.
  t.size = std::clamp(char_size, 0, 10);
}

void SETTEXTJUSTIFY(int horizontal, int vertical) {
  // Both values are checked before either is stored, so a failed call changes neither.
  if (horizontal < LEFTTEXT || horizontal > RIGHTTEXT || vertical < BOTTOMTEXT ||
      vertical > TOPTEXT) {
    kernel().result = GRERROR;
    return;
  }
  kernel().text.horizontal = horizontal;
  kernel().text.vertical = vertical;
}

int justify_start(int horizontal, int width) {
  // The result is an offset from the anchor to the text's start: a width of 15 gives -7 centred
  // and -15 right-justified.
  if (horizontal == CENTERTEXT) return -(width / 2);
  if (horizontal == RIGHTTEXT) return -width;
  return 0;
}

int TEXTWIDTH(std::string_view text) {
  const TextSettings& t = kernel().text;
  // Uses the same size rule as OUTTEXTXY, so measured and drawn text agree on scale.
  int size = effective_size(t);
  return t.font == DEFAULTFONT ? bitmap_text_width(text, size)
                               : stroke_text_width(t.font, text, size);
}

int TEXTHEIGHT(std::string_view /*text: every string is as high as the font*/) {
  const TextSettings& t = kernel().text;
  int size = effective_size(t);
  return t.font == DEFAULTFONT ? bitmap_text_height(size) : stroke_text_height(t.font, size);
}

void OUTTEXTXY(int x, int y, std::string_view text) {
  if (!kernel().mode || text.empty()) return;
  const TextSettings& t = kernel().text;
  TextAnchor anchor{x, y, t.direction == VERTDIR};
  int size = effective_size(t);
  if (t.font == DEFAULTFONT)
    draw_bitmap_text(anchor, text, size, t.horizontal, t.vertical, GETCOLOR());
  else
    draw_stroke_text(anchor, text, t.font, size, t.horizontal, t.vertical);
}

void OUTTEXT(std::string_view text) {
  int x = GETX(), y = GETY();
  OUTTEXTXY(x, y, text);
  const TextSettings& t = kernel().text;
  // Only horizontal, left-justified text advances the current point: from x = 10, a string 24 wide
  // leaves it at 34, ready for the next OUTTEXT.
  if (t.direction == HORIZDIR && t.horizontal == LEFTTEXT) MOVETO(x + TEXTWIDTH(text), y);
}

}  // namespace graph
