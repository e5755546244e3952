// The title: the game's name in a stroked font over a board on which a king's beam
// bounces off two mirrors and strikes a piece.
#include "title.h"

#include <algorithm>

#include "pc/graph/graph.h"

namespace mktitle {

const Scheme SCHEME_16 = {
    .frame = 9, .title = 14, .shadow = 4, .subtitle = 11, .prompt = 7,
    .light_square = 8, .dark_square = 0, .grid = 7,
    .player1 = 9, .player2 = 12, .mirror = 15,
    .beam_outer = 4, .beam_core = 14, .spark = 15,
};

const Scheme SCHEME_4 = {
    .frame = 1, .title = 3, .shadow = 2, .subtitle = 1, .prompt = 1,
    .light_square = 1, .dark_square = 0, .grid = 3,
    .player1 = 3, .player2 = 2, .mirror = 3,
    .beam_outer = 2, .beam_core = 3, .spark = 3,
};

namespace {

struct Board {
  int left, top, square;  // square: pixels from one grid line to the next
  int x(int column) const { return left + column * square; }
  int y(int row) const { return top + row * square; }
  int cx(int column) const { return x(column) + square / 2; }
  int cy(int row) const { return y(row) + square / 2; }
};

// The largest size of `font` at which `text` fits the box; 0 when none does.
int fitting_size(int font, const char* text, int width, int height) {
  int best = 0;
  for (int size = 1; size <= 10; ++size) {
    graph::SETTEXTSTYLE(font, graph::HORIZDIR, size);
    if (graph::TEXTWIDTH(text) <= width && graph::TEXTHEIGHT(text) <= height) best = size;
  }
  return best;
}

// Strokes of one pixel look thin at title size; four copies a pixel apart fill them out.
void bold_text(int x, int y, const char* text, int colour, int weight) {
  graph::SETCOLOR(colour);
  for (int dy = 0; dy < weight; ++dy)
    for (int dx = 0; dx < weight; ++dx) graph::OUTTEXTXY(x + dx, y + dy, text);
}

void draw_frame(const Scheme& s, int w, int h) {
  graph::SETCOLOR(s.frame);
  graph::RECTANGLE(0, 0, w - 1, h - 1);
  graph::RECTANGLE(3, 3, w - 4, h - 4);
}

void draw_name(const Scheme& s, int w, int h) {
  const char* name = "Lumenjoust";
  int size = std::max(1, fitting_size(graph::TRIPLEXFONT, name, w * 3 / 4, h / 5));
  graph::SETTEXTSTYLE(graph::TRIPLEXFONT, graph::HORIZDIR, size);
  graph::SETTEXTJUSTIFY(graph::CENTERTEXT, graph::TOPTEXT);
  int weight = w >= 640 ? 3 : 2, top = h / 40;
  bold_text(w / 2 + weight, top + weight, name, s.shadow, weight);
  bold_text(w / 2, top, name, s.title, weight);
}

void draw_squares(const Scheme& s, const Board& b) {
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column) {
      int colour = (row + column) % 2 ? s.dark_square : s.light_square;
      graph::SETFILLSTYLE(graph::SOLIDFILL, colour);
      graph::BAR(b.x(column), b.y(row), b.x(column + 1), b.y(row + 1));
    }
  graph::SETCOLOR(s.grid);
  for (int i = 0; i <= 8; ++i) {
    graph::LINE(b.x(i), b.y(0), b.x(i), b.y(8));
    graph::LINE(b.x(0), b.y(i), b.x(8), b.y(i));
  }
}

// A king: a filled disc with a cross on top, its gun pointing right.
void draw_king(const Scheme& s, const Board& b, int column, int row, int colour) {
  int r = b.square * 3 / 10, cx = b.cx(column), cy = b.cy(row);
  graph::SETCOLOR(s.mirror);
  graph::ELLIPSE(cx, cy, 0, 360, r, r);
  graph::SETFILLSTYLE(graph::SOLIDFILL, colour);
  graph::FLOODFILL(cx, cy, s.mirror);
  graph::LINE(cx, cy - r / 2, cx, cy + r / 2);
  graph::LINE(cx - r / 2, cy, cx + r / 2, cy);
  graph::LINE(cx + r, cy, b.x(column + 1) - 1, cy);
}

// A mirror piece: a triangle in the player's colour whose long side is the mirror.
// `rising` mirrors run from the bottom left to the top right of the square.
void draw_mirror(const Scheme& s, const Board& b, int column, int row, bool rising, int colour) {
  int m = std::max(2, b.square / 8);
  int l = b.x(column) + m, r = b.x(column + 1) - m, t = b.y(row) + m, d = b.y(row + 1) - m;
  graph::SETCOLOR(s.mirror);
  int cx, cy;  // a point inside the triangle
  if (rising) {  // the back of the piece in the bottom right corner
    graph::LINE(l, d, r, t);
    graph::LINE(r, t, r, d);
    graph::LINE(l, d, r, d);
    cx = r - (r - l) / 4, cy = d - (d - t) / 4;
  } else {  // back in the top right
    graph::LINE(l, t, r, d);
    graph::LINE(l, t, r, t);
    graph::LINE(r, t, r, d);
    cx = r - (r - l) / 4, cy = t + (d - t) / 4;
  }
  graph::SETFILLSTYLE(graph::SOLIDFILL, colour);
  graph::FLOODFILL(cx, cy, s.mirror);
}

// A piece struck on its bare side: a square body breaking up into sparks.
void draw_struck(const Scheme& s, const Board& b, int column, int row, int colour) {
  int cx = b.cx(column), cy = b.cy(row), r = b.square / 4;
  graph::SETFILLSTYLE(graph::SOLIDFILL, colour);
  graph::BAR(cx - r, cy - r, cx + r, cy + r);
  graph::SETCOLOR(s.spark);
  int long_ray = b.square * 3 / 5, short_ray = b.square * 2 / 5;
  static const int RAYS[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  for (int i = 0; i < 8; ++i) {
    int length = i % 2 ? short_ray : long_ray, inner = r + 2;
    graph::LINE(cx + RAYS[i][0] * inner, cy + RAYS[i][1] * inner, cx + RAYS[i][0] * length,
                cy + RAYS[i][1] * length);
  }
}

// One straight run of the beam, horizontal or vertical, with a glow either side.
void beam(const Scheme& s, int x1, int y1, int x2, int y2, int glow) {
  bool horizontal = y1 == y2;
  graph::SETCOLOR(s.beam_outer);
  for (int d = -glow; d <= glow; ++d) {
    if (d == 0) continue;
    if (horizontal)
      graph::LINE(x1, y1 + d, x2, y2 + d);
    else
      graph::LINE(x1 + d, y1, x2 + d, y2);
  }
  graph::SETCOLOR(s.beam_core);
  graph::LINE(x1, y1, x2, y2);
}

void draw_board(const Scheme& s, int w, int h) {
  int square = (h * 11 / 20) / 8;
  Board b{(w - 8 * square) / 2, h * 3 / 10 - square / 3, square};
  draw_squares(s, b);

  // The beam leaves the king on the left, turns up at the first mirror, left at the
  // second, and ends in the piece it strikes.
  int glow = square >= 30 ? 2 : 1;
  beam(s, b.x(1), b.cy(6), b.cx(6), b.cy(6), glow);
  beam(s, b.cx(6), b.cy(6), b.cx(6), b.cy(1), glow);
  beam(s, b.cx(6), b.cy(1), b.cx(2), b.cy(1), glow);

  draw_king(s, b, 0, 6, s.player1);
  draw_mirror(s, b, 6, 6, true, s.player2);
  draw_mirror(s, b, 6, 1, false, s.player1);
  draw_struck(s, b, 2, 1, s.player2);
  // Bystanders, so that the board looks like a game under way.
  draw_mirror(s, b, 3, 4, true, s.player2);
  draw_mirror(s, b, 1, 2, false, s.player1);
  draw_king(s, b, 4, 0, s.player2);
}

void draw_lines_below(const Scheme& s, int w, int h) {
  graph::SETTEXTJUSTIFY(graph::CENTERTEXT, graph::TOPTEXT);
  const char* subtitle = "A laser duel for two players";
  // The sans serif font is too large for the small screen even at its smallest.
  int font = graph::SANSSERIFFONT, size = fitting_size(font, subtitle, w * 2 / 3, h / 16);
  if (size == 0) font = graph::SMALLFONT, size = std::max(1, fitting_size(font, subtitle, w * 2 / 3, h / 16));
  graph::SETTEXTSTYLE(font, graph::HORIZDIR, size);
  graph::SETCOLOR(s.subtitle);
  graph::OUTTEXTXY(w / 2, h * 17 / 20, subtitle);
  graph::SETTEXTSTYLE(graph::DEFAULTFONT, graph::HORIZDIR, 1);
  graph::SETCOLOR(s.prompt);
  graph::OUTTEXTXY(w / 2, h - 14, "Press any key");
}

}  // namespace

void draw_title(const Scheme& s) {
  int w = graph::GETMAXX() + 1, h = graph::GETMAXY() + 1;
  graph::CLEARDEVICE();
  draw_frame(s, w, h);
  draw_board(s, w, h);
  draw_name(s, w, h);
  draw_lines_below(s, w, h);
}

}  // namespace mktitle
