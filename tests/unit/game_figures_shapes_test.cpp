// The piece figures on screen: where the worked points fall, that every fill stays inside
// its outline and its square, the rook's mirror thickness, and the colours a figure
// leaves set behind it.
#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "game_figures_fixture.h"
#include "lasgraph/figures.h"

namespace figures_test {
namespace {

using ShapeTest = Figures;

TEST_F(ShapeTest, PawnFacingUpInTheTopLeftSquareOfTheVgaBoard) {
  ASSERT_EQ(BOXSIZE, 47);
  ASSERT_EQ(GRIDSTARTX, 128);
  ASSERT_EQ(GRIDSTARTY, 20);
  DRAWPAWN(0, 0, 1, PLAYER1COLOR, 1);
  const Picture p = capture();

  struct Point {
    int x, y, colour;
    const char* what;
  } points[] = {
      {151, 37, PLAYER1COLOR, "apex"},
      {135, 54, PLAYER1COLOR, "base corner 1"},
      {167, 54, PLAYER1COLOR, "base corner 2"},
      {151, 40, PLAYER1COLOR, "fill seed"},
      {151, 50, PLAYER1COLOR, "inside, filled"},
      {151, 55, 0, "below the base"},
      {134, 54, 0, "left of corner 1"},
      {168, 54, 0, "right of corner 2"},
      {135, 36, REFLECTORCOLOR, "mirror start"},
      {151, 36, REFLECTORCOLOR, "mirror over the apex"},
      {167, 36, REFLECTORCOLOR, "mirror end"},
      {134, 36, 0, "left of the mirror"},
      {168, 36, 0, "right of the mirror"},
      {151, 35, 0, "above the mirror"},
  };
  for (const Point& pt : points) {
    EXPECT_EQ(p.at(pt.x, pt.y), pt.colour) << pt.what << " (" << pt.x << ", " << pt.y << ")";
  }
}

// Colour-0 pixels of the square's interior that cannot be reached from its edge without
// crossing the figure: a fill that never ran (seed on the outline) leaves such a pocket.
int pocket_pixels(const Picture& p, int left, int top, int size) {
  std::vector<bool> reached(size_t(size) * size, false);
  auto id = [&](int x, int y) { return size_t(y) * size + x; };
  std::deque<std::pair<int, int>> queue;
  auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= size || y >= size) return;
    if (reached[id(x, y)] || p.at(left + x, top + y) != 0) return;
    reached[id(x, y)] = true;
    queue.push_back({x, y});
  };
  for (int i = 0; i < size; ++i) {
    visit(i, 0), visit(i, size - 1), visit(0, i), visit(size - 1, i);
  }
  while (!queue.empty()) {
    auto [x, y] = queue.front();
    queue.pop_front();
    visit(x + 1, y), visit(x - 1, y), visit(x, y + 1), visit(x, y - 1);
  }
  int pockets = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (!reached[id(x, y)] && p.at(left + x, top + y) == 0) ++pockets;
  return pockets;
}

// On an empty screen a fill that escaped its outline would run over the whole screen, so
// "nothing outside the square changed" is also "every seed lay inside its outline or
// on a closed part of it"; the pocket count tells the latter from a fill that ran.
TEST_F(ShapeTest, EveryFigureFillsItsOutlineAndStaysInsideItsSquare) {
  for (const Adapter& a : ADAPTERS) {
    enter(a.driver);
    for (uint8_t player = 1; player <= 2; ++player) {
      const uint8_t colour = player == 1 ? PLAYER1COLOR : PLAYER2COLOR;
      for (const Figure& f : ALL_FIGURES) {
        SCOPED_TRACE(describe(f) << " player " << int(player) << " on " << a.name);
        graph::CLEARDEVICE();
        draw_figure(f, 3, 5, colour, player);
        const Picture p = capture();
        const int left = square_left(3), top = square_top(5);
        int outside = 0, foreign = 0, body = 0;
        for (int y = 0; y < p.height; ++y)
          for (int x = 0; x < p.width; ++x) {
            const int c = p.at(x, y);
            // ERASEGRID clears up to left + BOXSIZE - 1, so no figure may reach beyond.
            const bool inside = x > left && x < left + BOXSIZE && y > top && y < top + BOXSIZE;
            if (!inside && c != 0) ++outside;
            if (inside && c != 0 && c != colour && c != REFLECTORCOLOR) ++foreign;
            if (inside && c == colour) ++body;
          }
        EXPECT_EQ(outside, 0) << "pixels drawn outside the square";
        EXPECT_EQ(foreign, 0) << "pixels in neither the body nor the mirror colour";
        EXPECT_GT(body, BOXSIZE * BOXSIZE / 8) << "body pixels";
        EXPECT_EQ(pocket_pixels(p, left + 1, top + 1, BOXSIZE), 0) << "unfilled pocket";
      }
    }
  }
}

// The rook's mirror: REFLECTORS = B * 2/23 lines, rounded to nearest. Each line is a
// diagonal one pixel beside the last, so a row through the middle crosses N of them.
TEST_F(ShapeTest, RookMirrorIsAsManyLinesThickAsTwoTwentyThirdsOfTheSquare) {
  struct Case {
    int16_t driver;
    int16_t boxsize;
    int lines;
  } cases[] = {{9, 47, 4}, {3, 34, 3}, {1, 19, 2}};
  for (const Case& c : cases) {
    enter(c.driver);
    ASSERT_EQ(BOXSIZE, c.boxsize);
    for (uint8_t direction = 1; direction <= 4; ++direction) {
      SCOPED_TRACE(::testing::Message() << "BOXSIZE " << c.boxsize << " facing " << int(direction));
      graph::CLEARDEVICE();
      DRAWROOK(2, 2, direction, PLAYER2COLOR, 2);
      const Picture p = capture();
      const int left = square_left(2), y = square_top(2) + BOXSIZE / 2;
      int count = 0, first = -1, last = -1;
      for (int x = left + 1; x < left + BOXSIZE; ++x)
        if (p.at(x, y) == REFLECTORCOLOR) {
          ++count;
          if (first < 0) first = x;
          last = x;
        }
      EXPECT_EQ(count, c.lines);
      EXPECT_EQ(last - first + 1, c.lines) << "the mirror lines lie side by side";
    }
  }
}

// What each figure leaves set: drawing colour and fill colour.
TEST_F(ShapeTest, EachFigureLeavesItsDrawingAndFillColourSet) {
  const uint8_t body = PLAYER2COLOR, mirror = REFLECTORCOLOR;
  struct Case {
    Figure figure;
    uint8_t colour, fill;
  } cases[] = {
      {{1, 3}, mirror, body}, {{2, 2}, mirror, body}, {{3, 1}, body, body},
      {{4, 4}, body, body},   {{5, 0}, body, body},   {{6, 1}, mirror, mirror},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.figure));
    graph::CLEARDEVICE();
    graph::SETCOLOR(5);
    graph::SETFILLSTYLE(graph::SOLIDFILL, 5);
    draw_figure(c.figure, 4, 4, body, 2);
    EXPECT_EQ(graph::GETCOLOR(), c.colour);
    graph::BAR(0, 0, 3, 3);  // off the board
    EXPECT_EQ(graph::GETPIXEL(1, 1), c.fill);
  }
}

TEST_F(ShapeTest, AKnightFacingDownOrLeftLeavesItsSquareEmpty) {
  for (uint8_t direction : {3, 4}) {
    SCOPED_TRACE(::testing::Message() << "facing " << int(direction));
    graph::CLEARDEVICE();
    const Picture before = capture();
    DRAWKNIGHT(6, 1, direction, PLAYER1COLOR, 1);
    EXPECT_TRUE(capture() == before);
    EXPECT_EQ(PIECEDATA[6][1].PIECE, 3);
    EXPECT_EQ(PIECEDATA[6][1].ROTATION, direction);
  }
}

// The king draws its body only; pawn, rook and bishop draw nothing.
TEST_F(ShapeTest, AFacingOutsideOneToFourDrawsTheKingsBodyAndNothingElse) {
  for (uint8_t piece : {1, 2, 4, 6}) {
    SCOPED_TRACE(::testing::Message() << "piece " << int(piece));
    graph::CLEARDEVICE();
    draw_figure({piece, 0}, 5, 5, PLAYER1COLOR, 1);
    const Picture p = capture();
    const int drawn = int(std::count_if(p.pixels.begin(), p.pixels.end(), [](int c) { return c; }));
    const int mirror = int(std::count(p.pixels.begin(), p.pixels.end(), int(REFLECTORCOLOR)));
    if (piece == 6) {
      EXPECT_GT(drawn, 0);
    } else {
      EXPECT_EQ(drawn, 0);
    }
    EXPECT_EQ(mirror, 0);
  }
}

}  // namespace
}  // namespace figures_test
