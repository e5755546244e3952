// mkicon FILE: the desktop icon, 64 x 64, drawn with the emulated PC's own graphics
// kernel: a board of eight by eight squares on which a beam leaves one piece, bounces off
// a mirror and strikes another.
#include <cstdio>

#include "pc/graph/graph.h"
#include "pc/host/common/snapshot.h"

namespace {

constexpr int SIZE = 64;
constexpr int SQUARE = 7;               // pixels from one grid line to the next
constexpr int LEFT = 4, TOP = 4;        // the board's outer grid line
constexpr int BLUE = 9, RED = 12, GREY = 8, WHITE = 15, YELLOW = 14, DARK_RED = 4;

int cx(int column) { return LEFT + column * SQUARE + SQUARE / 2 + 1; }
int cy(int row) { return TOP + row * SQUARE + SQUARE / 2 + 1; }

void draw_icon() {
  graph::SETFILLSTYLE(graph::SOLIDFILL, 1);
  graph::BAR(0, 0, SIZE - 1, SIZE - 1);
  for (int column = 0; column < 8; ++column)
    for (int row = 0; row < 8; ++row) {
      const int x = LEFT + column * SQUARE, y = TOP + row * SQUARE;
      graph::SETFILLSTYLE(graph::SOLIDFILL, (column + row) % 2 ? 0 : GREY);
      graph::BAR(x + 1, y + 1, x + SQUARE - 1, y + SQUARE - 1);
    }
  graph::SETCOLOR(7);
  graph::RECTANGLE(LEFT, TOP, LEFT + 8 * SQUARE, TOP + 8 * SQUARE);
  // The beam: from the blue piece up column 1 to the mirror in row 1, then along row 1
  // to the red piece in column 6, a bright core in a dark glow.
  const int sx = cx(1), sy = cy(6), mx = cx(1), my = cy(1), ex = cx(6), ey = cy(1);
  graph::SETFILLSTYLE(graph::SOLIDFILL, DARK_RED);
  graph::BAR(sx - 1, my - 1, sx + 1, sy);
  graph::BAR(mx - 1, my - 1, ex, my + 1);
  graph::SETCOLOR(YELLOW);
  graph::LINE(sx, sy, mx, my);
  graph::LINE(mx, my, ex, ey);
  graph::SETCOLOR(WHITE);  // the mirror, at 45 degrees
  graph::LINE(mx - 3, my + 3, mx + 3, my - 3);
  graph::SETFILLSTYLE(graph::SOLIDFILL, BLUE);
  graph::BAR(sx - 2, sy - 2, sx + 2, sy + 2);
  graph::SETFILLSTYLE(graph::SOLIDFILL, RED);
  graph::BAR(ex - 2, ey - 2, ex + 2, ey + 2);
  graph::SETCOLOR(YELLOW);  // the spark where the beam strikes
  graph::LINE(ex - 3, ey - 3, ex + 3, ey + 3);
  graph::LINE(ex - 3, ey + 3, ex + 3, ey - 3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkicon FILE\n");
    return 2;
  }
  int driver = graph::VGA, mode = 2;
  graph::INITGRAPH(driver, mode, "");
  if (graph::GRAPHRESULT() != graph::GROK) {
    std::fprintf(stderr, "mkicon: the kernel refused the VGA mode\n");
    return 1;
  }
  draw_icon();
  const host::Picture screen = host::render_screen();
  host::Picture icon = screen;
  icon.width = icon.height = SIZE;
  icon.index.resize(SIZE * SIZE);
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x)
      icon.index[size_t(y * SIZE + x)] = screen.index[size_t(y * screen.width + x)];
  graph::CLOSEGRAPH();
  if (!host::write_png(argv[1], icon)) {
    std::fprintf(stderr, "mkicon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
