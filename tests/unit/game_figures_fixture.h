// Figure and grid tests: the game's own INITGRAPHICS in a real mode on an empty board,
// and the picture read back square by square.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lasgraph/graphics.h"
#include "lasgraph/state.h"
#include "pc/graph/graph.h"
#include "pc/machine/devices/video.h"

namespace figures_test {

// The three board layouts: 640 x 480, 640 x 350 and 320 x 200.
struct Adapter {
  int16_t driver;
  const char* name;
};
constexpr Adapter ADAPTERS[] = {{9, "VGA"}, {3, "EGA"}, {1, "CGA"}};

// The whole screen, as colour numbers.
struct Picture {
  int width = 0, height = 0;
  std::vector<int> pixels;
  int at(int x, int y) const { return pixels[size_t(y) * width + x]; }
  bool operator==(const Picture&) const = default;
};

inline Picture capture() {
  Picture p;
  p.width = graph::GETMAXX() + 1;
  p.height = graph::GETMAXY() + 1;
  p.pixels.resize(size_t(p.width) * p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.pixels[size_t(y) * p.width + x] = graph::GETPIXEL(x, y);
  return p;
}

// The left and top grid lines of a square, as every part of the board places them.
inline int square_left(int column) { return GRIDSTARTX + column * (BOXSIZE + 1); }
inline int square_top(int row) { return GRIDSTARTY + row * (BOXSIZE + 1); }

class Figures : public ::testing::Test {
 protected:
  void SetUp() override { enter(9); }
  void TearDown() override {
    graph::CLOSEGRAPH();
    graph::GRAPHRESULT();
  }

  static void enter(int16_t driver) {
    machine::set_text_mode();
    INITGRAPHICS(driver, 0);
    ASSERT_EQ(graph::GRAPHRESULT(), graph::GROK);
  }
};

}  // namespace figures_test

namespace figures_test {

// One figure: its kind (1 pawn ... 6 king) and facing.
struct Figure {
  uint8_t piece, direction;
};

// Every kind in every facing it has.
constexpr Figure ALL_FIGURES[] = {
    {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 1}, {3, 2},
    {4, 1}, {4, 2}, {4, 3}, {4, 4}, {5, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4},
};

void draw_figure(const Figure& f, int16_t x, int16_t y, uint8_t color, uint8_t player);

inline ::testing::Message describe(const Figure& f) {
  return ::testing::Message() << "piece " << int(f.piece) << " facing " << int(f.direction);
}

}  // namespace figures_test
