/*
 * Checks filled bars, fill patterns, 3-D bars and the clearing of the screen by comparing the
 * pixels found afterwards with point sets or rules worked out apart from the drawing code. The
 * expected shapes are put together from rectangle_area, diagonal and merged, with both end
 * coordinates included, on a 640 x 480 screen. Viewport, fill style and pixels carry over from one
 * loop pass to the next, so each loop clears or resets what its next case depends on.
 */
#include <climits>
#include <functional>

#include "graph_draw_fixture.h"

namespace draw_test {
namespace {

// Gives length + 1 points, both ends included. A step of 0 makes a straight line: (110, 90, 40, 1,
// 0) runs from (110, 90) to (150, 90).
Points diagonal(int x, int y, int length, int step_x, int step_y) {
  Points p;
  for (int k = 0; k <= length; ++k) p.insert({x + k * step_x, y + k * step_y});
  return p;
}

Points merged(std::initializer_list<Points> parts) {
  Points all;
  for (const Points& p : parts) all.insert(p.begin(), p.end());
  return all;
}

TEST_F(GraphDraw, BarFillsTheSameRectangleWhateverTheCornerOrder) {
  const int corners[][4] = {{10, 20, 30, 25}, {30, 25, 10, 20}, {30, 20, 10, 25}, {10, 25, 30, 20}};
  for (const auto& c : corners) {
    graph::CLEARDEVICE();
    graph::BAR(c[0], c[1], c[2], c[3]);
    EXPECT_EQ(lit(), rectangle_area(10, 20, 30, 25));
  }
}

// The cases cross each edge, cover the whole screen or miss it; x 640 and y 480 are the first
// positions outside. In the INT_MIN to INT_MAX case a height computed as bottom - top would
// overflow an int.
TEST_F(GraphDraw, BarIsClippedAtEveryScreenEdgeWithoutWrapping) {
  struct Case {
    int left, top, right, bottom;
    Points expected;
  } cases[] = {
      {-5, 100, 3, 110, rectangle_area(0, 100, 3, 110)},
      {636, 100, 700, 110, rectangle_area(636, 100, 639, 110)},
      {100, -50, 110, 2, rectangle_area(100, 0, 110, 2)},
      {100, 470, 110, 1000, rectangle_area(100, 470, 110, 479)},
      {-100, -100, 1000, 1000, rectangle_area(0, 0, 639, 479)},
      {-100000, -100000, -50000, -50000, {}},
      {640, 0, 700, 479, {}},
      {0, 480, 639, 600, {}},
      {INT_MIN, INT_MIN, INT_MIN, INT_MAX, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " to " << c.right << "," << c.bottom);
    graph::CLEARDEVICE();
    graph::BAR(c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(lit(), c.expected);
  }
}

// Each pattern as a rule on screen coordinates.
struct PatternCase {
  int pattern;
  // Takes screen coordinates, not viewport ones; false means the pixel must be painted 0, not left
  // alone.
  std::function<bool(int x, int y)> set;
};
const PatternCase PATTERNS[] = {
    {graph::EMPTYFILL, [](int, int) { return false; }},
    {graph::SOLIDFILL, [](int, int) { return true; }},
    {graph::LINEFILL, [](int, int y) { return y % 4 < 2; }},
    {graph::LTSLASHFILL, [](int x, int y) { return (x + y) % 8 == 7; }},
    {graph::HATCHFILL, [](int x, int y) { return y % 4 == 0 || x % 4 == 0; }},
    {graph::INTERLEAVEFILL, [](int x, int y) { return (x % 4 < 2) == (y % 2 == 0); }},
    {graph::WIDEDOTFILL, [](int x, int y) { return y % 2 == 0 && x % 8 == (y % 4 == 0 ? 0 : 4); }},
    {graph::XHATCHFILL, [](int x, int y) { return x % 8 == y % 8 || x % 8 == 7 - y % 8; }},
};

TEST_F(GraphDraw, FillPatternsAreAnchoredToTheScreenNotTheBar) {
  for (const PatternCase& p : PATTERNS) {
    SCOPED_TRACE(testing::Message() << "pattern " << p.pattern);
    // The pass before left the origin at (37, 13), which would shift the base bar and the first
    // patterned bar.
    graph::SETVIEWPORT(0, 0, 639, 479, true);
    graph::SETFILLSTYLE(graph::SOLIDFILL, 6);
    graph::BAR(0, 0, 80, 60);  // the pattern's 0 bits must paint this over with 0
    graph::SETFILLSTYLE(p.pattern, 9);
    graph::BAR(3, 5, 40, 30);
    // Screen (41, 31) is (4, 18) in this viewport. HATCHFILL leaves it 0, as neither 41 nor 31
    // divides by 4, but a pattern counted from the viewport would set it, since 4 does.
    graph::SETVIEWPORT(37, 13, 200, 200, true);  // an origin off the pattern grid
    graph::BAR(4, 18, 43, 40);                   // screen 41..80, 31..53
    for (auto [x, y] : merged({rectangle_area(3, 5, 40, 30), rectangle_area(41, 31, 80, 53)}))
      ASSERT_EQ(graph::pixel_at(x, y), p.set(x, y) ? 9 : 0) << x << "," << y;
  }
}

TEST_F(GraphDraw, SetFillStyleRefusesUnknownPatternsAndColours) {
  graph::SETFILLSTYLE(graph::SOLIDFILL, 4);
  // Pairs of pattern and colour, with just one of the two out of range in each, so both checks are
  // exercised.
  const int bad[][2] = {{graph::SOLIDFILL, 16}, {graph::SOLIDFILL, -1}, {12, 4}, {-1, 4}};
  for (const auto& b : bad) {
    graph::SETFILLSTYLE(b[0], b[1]);
    EXPECT_EQ(graph::GRAPHRESULT(), graph::GRERROR);
  }
  // Colour 4 over the full square shows that the refused calls left the earlier style in force.
  graph::BAR(0, 0, 3, 3);
  EXPECT_EQ(points_of(4), rectangle_area(0, 0, 3, 3));
}

TEST_F(GraphDraw, Bar3DDrawsFrontTopAndSideOffsetByTheDepth) {
  const Points front = merged({diagonal(100, 100, 40, 1, 0), diagonal(100, 130, 40, 1, 0),
                               diagonal(100, 100, 30, 0, 1), diagonal(140, 100, 30, 0, 1)});
  // The edge from (150, 90) down to (140, 100) belongs to the top, so it goes missing when the top
  // is not drawn.
  const Points top = merged({diagonal(100, 100, 10, 1, -1), diagonal(110, 90, 40, 1, 0),
                             diagonal(150, 90, 10, -1, 1)});
  const Points side = merged({diagonal(150, 90, 30, 0, 1), diagonal(150, 120, 10, -1, 1)});
  struct Case {
    int depth;
    bool top_drawn;
    Points outline;
  } cases[] = {
      {10, true, merged({front, top, side})},
      {10, false, merged({front, side})},
      {0, true, merged({front, diagonal(100, 100, 40, 1, 0)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "depth " << c.depth << " top " << c.top_drawn);
    graph::CLEARDEVICE();
    graph::SETFILLSTYLE(graph::SOLIDFILL, 2);
    // A background of 2 exposes a wrong write mode: an outline of 15 XORed onto it would come out
    // as 13 and be missing from points_of(15).
    graph::BAR(0, 0, 300, 300);
    graph::SETWRITEMODE(graph::XORPUT);  // ignored: 3-D bars always copy
    graph::SETCOLOR(15);
    graph::BAR3D(140, 130, 100, 100, c.depth, c.top_drawn);
    EXPECT_EQ(points_of(15), c.outline);
    EXPECT_EQ(graph::pixel_at(120, 115), 2);
  }
}

TEST_F(GraphDraw, ClearDeviceClearsTheWholeScreenAndHomesTheCurrentPoint) {
  graph::BAR(0, 0, 639, 479);
  // A viewport smaller than the screen and a point away from the origin, so that clearing only the
  // viewport or leaving the point alone would fail the checks.
  graph::SETVIEWPORT(100, 100, 200, 200, true);
  graph::MOVETO(50, 60);
  graph::CLEARDEVICE();
  EXPECT_TRUE(lit().empty());
  EXPECT_EQ(graph::GETX(), 0);
  EXPECT_EQ(graph::GETY(), 0);
}

}  // namespace
}  // namespace draw_test
