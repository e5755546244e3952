#include <algorithm>
#include <climits>
#include <cmath>

#include "graph_draw_fixture.h"

namespace draw_test {
namespace {

struct Triangle {
  double ax, ay, bx, by, cx, cy;

  // Signed distance of (x, y) inside every edge, in pixels (negative: outside one).
  double inset(double x, double y) const {
    const double orientation = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax) > 0 ? 1 : -1;
    auto edge = [&](double x1, double y1, double x2, double y2) {
      double cross = (x2 - x1) * (y - y1) - (y2 - y1) * (x - x1);
      return orientation * cross / std::hypot(x2 - x1, y2 - y1);
    };
    return std::min({edge(ax, ay, bx, by), edge(bx, by, cx, cy), edge(cx, cy, ax, ay)});
  }
};

void outline(const Triangle& t) {
  graph::MOVETO(int(t.ax), int(t.ay));
  graph::LINETO(int(t.bx), int(t.by));
  graph::LINETO(int(t.cx), int(t.cy));
  graph::LINETO(int(t.ax), int(t.ay));
}

// Inside pixels away from the outline get the fill, whatever colour they had; pixels
// clear of the triangle keep theirs.
TEST_F(GraphDraw, FloodFillPaintsTheInsideOfAnOutlineAndNothingElse) {
  const Triangle t{151, 37, 135, 54, 167, 54};  // a pawn's outline at 47-pixel squares
  struct Case {
    int fill_colour;
  } cases[] = {{4}, {2}};
  for (const Case& c : cases) {
    graph::CLEARDEVICE();
    graph::SETFILLSTYLE(graph::SOLIDFILL, 11);
    graph::BAR(100, 20, 200, 70);  // something to leave alone outside
    graph::SETCOLOR(7);
    graph::LINE(148, 50, 154, 50);  // other colours inside are painted over
    graph::PUTPIXEL(151, 45, 9);
    graph::SETCOLOR(4);
    outline(t);
    graph::SETFILLSTYLE(graph::SOLIDFILL, c.fill_colour);
    graph::FLOODFILL(151, 40, 4);
    for (int y = 0; y <= graph::GETMAXY(); ++y)
      for (int x = 0; x <= graph::GETMAXX(); ++x) {
        double inset = t.inset(x, y);
        bool bar = x >= 100 && x <= 200 && y >= 20 && y <= 70;
        if (inset > 1.5) {
          ASSERT_EQ(graph::pixel_at(x, y), c.fill_colour) << x << "," << y;
        } else if (inset < -1.5) {
          ASSERT_EQ(graph::pixel_at(x, y), bar ? 11 : 0) << x << "," << y;
        }
      }
  }
}

TEST_F(GraphDraw, FloodFillFromTheBorderOrOutsideTheViewportDoesNothing) {
  graph::SETCOLOR(4);
  graph::RECTANGLE(10, 10, 50, 50);
  graph::SETFILLSTYLE(graph::SOLIDFILL, 2);
  const auto before = picture();
  graph::FLOODFILL(10, 30, 4);  // on the border
  graph::FLOODFILL(-1, 30, 4);  // off the screen
  graph::FLOODFILL(INT_MAX, INT_MIN, 4);
  graph::SETVIEWPORT(20, 20, 40, 40, true);
  graph::FLOODFILL(-5, 5, 4);  // inside the rectangle but outside the viewport
  graph::FLOODFILL(21, 5, 4);
  EXPECT_EQ(picture(), before);
}

TEST_F(GraphDraw, AnOpenOutlineFloodsToTheViewportEdge) {
  graph::SETVIEWPORT(100, 100, 199, 199, true);
  graph::SETCOLOR(4);
  graph::LINE(50, -10, 50, 150);
  graph::SETFILLSTYLE(graph::SOLIDFILL, 2);
  graph::FLOODFILL(10, 10, 4);
  EXPECT_EQ(points_of(2), rectangle_area(100, 100, 149, 199));
  EXPECT_EQ(points_of(4), rectangle_area(150, 100, 150, 199));
}

// A pattern that writes the border colour, or 0 over the seed's colour, must neither stop
// the fill early nor make it go round for ever.
TEST_F(GraphDraw, PatternFillsCoverTheAreaAnchoredToTheScreen) {
  struct Case {
    int pattern, fill_colour, border;
  } cases[] = {{graph::LTSLASHFILL, 3, 4}, {graph::XHATCHFILL, 4, 4}, {graph::EMPTYFILL, 5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pattern " << c.pattern);
    graph::CLEARDEVICE();
    graph::SETCOLOR(c.border);
    graph::RECTANGLE(10, 20, 90, 70);
    graph::SETFILLSTYLE(c.pattern, c.fill_colour);
    graph::FLOODFILL(50, 50, c.border);
    for (auto [x, y] : rectangle_area(11, 21, 89, 69)) {
      bool set = c.pattern == graph::LTSLASHFILL  ? (x + y) % 8 == 7
                 : c.pattern == graph::XHATCHFILL ? x % 8 == y % 8 || x % 8 == 7 - y % 8
                                                  : false;
      ASSERT_EQ(graph::pixel_at(x, y), set ? c.fill_colour : 0) << x << "," << y;
    }
    EXPECT_EQ(graph::pixel_at(9, 20), 0);
    EXPECT_EQ(graph::pixel_at(91, 70), 0);
  }
}

// A serpentine one pixel wide gives many scan-line runs; the whole screen gives the longest
// walk. Both must be filled completely without deep recursion.
TEST_F(GraphDraw, FloodFillReachesEveryPixelOfLargeAndBranchedAreas) {
  graph::SETCOLOR(1);
  for (int x = 0; x <= 639; x += 2) graph::LINE(x, x % 4 ? 0 : 1, x, x % 4 ? 478 : 479);
  graph::SETFILLSTYLE(graph::SOLIDFILL, 6);
  graph::FLOODFILL(1, 100, 1);
  EXPECT_EQ(points_of(0).size(), 0u);

  graph::CLEARDEVICE();
  graph::FLOODFILL(320, 240, 15);
  EXPECT_EQ(points_of(6).size(), size_t(640 * 480));
}

}  // namespace
}  // namespace draw_test
