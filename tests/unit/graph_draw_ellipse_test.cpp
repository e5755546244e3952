/*
 * Draws ellipses and arcs into the emulated screen and compares the lit pixels with geometric
 * rules instead of stored pictures. A helper clears the screen, draws around a fixed centre and
 * returns the pixels relative to it, so symmetry and quadrant checks reduce to sign tests. Two
 * further tests call the kernel directly because they need their own background, write mode or
 * viewport.
 */
#include <climits>
#include <cstdlib>

#include "graph_draw_fixture.h"

namespace draw_test {
namespace {

constexpr int CX = 320, CY = 240;

// Collects colour 15, the drawing colour a fresh VGA mode starts with, so callers must not change
// the colour first. Subtracting the centre makes (rx, 0) the rightmost point.
Points ellipse(int start, int end, int rx, int ry) {
  graph::CLEARDEVICE();
  graph::ELLIPSE(CX, CY, start, end, rx, ry);
  Points p;
  for (auto [x, y] : GraphDraw::points_of(15)) p.insert({x - CX, y - CY});
  return p;
}

// A gap in the outline shows up as a pixel with no lit neighbour. A lone pixel fails too, while an
// empty set passes, so the extremes are checked separately.
bool eight_connected(const Points& p) {
  for (auto [x, y] : p) {
    bool neighbour = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if ((dx || dy) && p.count({x + dx, y + dy})) neighbour = true;
    if (!neighbour) return false;
  }
  return true;
}

TEST_F(GraphDraw, FullEllipsesAreSymmetricClosedAndReachTheirExtremes) {
  const int radii[][2] = {{50, 30}, {30, 50}, {1, 1}, {20, 1}, {1, 20}, {100, 3}, {47, 47},
                          {0, 10}, {10, 0}, {200, 150}};
  for (const auto& r : radii) {
    const int rx = r[0], ry = r[1];
    SCOPED_TRACE(testing::Message() << rx << " x " << ry);
    Points p = ellipse(0, 360, rx, ry);
    for (auto [x, y] : p) {
      EXPECT_TRUE(p.count({-x, y}) && p.count({x, -y})) << x << "," << y;
      EXPECT_LE(std::abs(x), rx);
      EXPECT_LE(std::abs(y), ry);
    }
    for (Point extreme : {Point{rx, 0}, Point{-rx, 0}, Point{0, ry}, Point{0, -ry}})
      EXPECT_TRUE(p.count(extreme)) << extreme.first << "," << extreme.second;
    EXPECT_TRUE(eight_connected(p));
    // The centre must stay dark only when both radii exceed 1; with radii 0 x 10 the outline is a
    // line through the centre.
    EXPECT_FALSE(rx > 1 && ry > 1 && p.count({0, 0}));
  }
}

// Screen y grows downwards, so the quarter from 0 to 90 degrees has x >= 0 and y <= 0. Expected
// arcs are cut from the full ellipse, with the axis pixels belonging to the arcs on either side.
TEST_F(GraphDraw, ArcsRunCounterClockwiseFromThreeOClock) {
  const Points full = ellipse(0, 360, 60, 40);
  auto part = [&](auto keep) {
    Points p;
    for (auto [x, y] : full)
      if (keep(x, y)) p.insert({x, y});
    return p;
  };
  struct Case {
    int start, end;
    Points expected;
  } cases[] = {
      {0, 90, part([](int x, int y) { return x >= 0 && y <= 0; })},
      {90, 180, part([](int x, int y) { return x <= 0 && y <= 0; })},
      {180, 270, part([](int x, int y) { return x <= 0 && y >= 0; })},
      {270, 90, part([](int x, int) { return x >= 0; })},          // end below start: + 360
      {90, 0, part([](int x, int y) { return !(x > 0 && y < 0); })},
      {-90, 90, part([](int x, int) { return x >= 0; })},
      {0, 720, full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " to " << c.end);
    EXPECT_EQ(ellipse(c.start, c.end, 60, 40), c.expected);
  }
}

// In XOR mode the second ellipse would undo the first (5 ^ 10 ^ 10 = 5). Finding 10 shows that the
// write mode is ignored.
TEST_F(GraphDraw, EllipsesUseTheDrawingColourInCopyMode) {
  graph::SETFILLSTYLE(graph::SOLIDFILL, 5);
  graph::BAR(0, 0, 639, 479);
  graph::SETWRITEMODE(graph::XORPUT);
  graph::SETCOLOR(10);
  graph::ELLIPSE(100, 100, 0, 360, 20, 10);
  graph::ELLIPSE(100, 100, 0, 360, 20, 10);
  EXPECT_EQ(graph::pixel_at(120, 100), 10);
  EXPECT_EQ(graph::pixel_at(100, 90), 10);
  EXPECT_EQ(graph::pixel_at(100, 100), 5);
}

TEST_F(GraphDraw, EllipsesAreClippedAndHugeRadiiAreSafe) {
  graph::SETVIEWPORT(300, 200, 339, 279, true);
  graph::ELLIPSE(20, 40, 0, 360, 100, 30);
  for (auto [x, y] : lit()) {
    EXPECT_GE(x, 300);
    EXPECT_LE(x, 339);
  }
  // The top of the ellipse is at screen (300 + 20, 200 + 40 - 30), which lies inside the viewport
  // and must survive clipping.
  EXPECT_TRUE(graph::pixel_at(320, 210));
  graph::ELLIPSE(0, 0, 0, 360, INT_MAX, INT_MIN);
  graph::ELLIPSE(INT_MIN, INT_MAX, 0, 360, 5, 5);
}

}  // namespace
}  // namespace draw_test
