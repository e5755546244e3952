/*
 * Checks lines, rectangles and viewports by reading back which pixels changed. Small lines are
 * compared with hand-written pixel lists, longer ones with the exact line equation, and clipped
 * ones with rectangles of expected pixels. XOR mode serves as a detector for repeated writes,
 * because a pixel written twice returns to its old colour. Tests depend on the state a new
 * graphics mode starts with: colour 15, copy mode and a full-screen viewport.
 */
#include <climits>
#include <cmath>
#include <cstdlib>

#include "graph_draw_fixture.h"

namespace draw_test {
namespace {

// Clears first, so the result holds this line alone. Any nonzero colour counts as lit.
Points line_pixels(int x1, int y1, int x2, int y2) {
  graph::CLEARDEVICE();
  graph::LINE(x1, y1, x2, y2);
  Points p;
  for (int y = 0; y <= graph::GETMAXY(); ++y)
    for (int x = 0; x <= graph::GETMAXX(); ++x)
      if (graph::pixel_at(x, y)) p.insert({x, y});
  return p;
}

struct LineCase {
  int x1, y1, x2, y2;
  Points expected;
};

// One line per octant from (10, 10), both ends drawn.
const LineCase OCTANTS[] = {
    {10, 10, 15, 12, {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}, {15, 12}}},
    {10, 10, 12, 15, {{10, 10}, {10, 11}, {11, 12}, {11, 13}, {12, 14}, {12, 15}}},
    {10, 10, 8, 15, {{10, 10}, {10, 11}, {9, 12}, {9, 13}, {8, 14}, {8, 15}}},
    {10, 10, 5, 12, {{10, 10}, {9, 10}, {8, 11}, {7, 11}, {6, 12}, {5, 12}}},
    {10, 10, 5, 8, {{10, 10}, {9, 10}, {8, 9}, {7, 9}, {6, 8}, {5, 8}}},
    {10, 10, 8, 5, {{10, 10}, {10, 9}, {9, 8}, {9, 7}, {8, 6}, {8, 5}}},
    {10, 10, 12, 5, {{10, 10}, {10, 9}, {11, 8}, {11, 7}, {12, 6}, {12, 5}}},
    {10, 10, 15, 8, {{10, 10}, {11, 10}, {12, 9}, {13, 9}, {14, 8}, {15, 8}}},
    {10, 10, 10, 10, {{10, 10}}},
    {10, 10, 13, 13, {{10, 10}, {11, 11}, {12, 12}, {13, 13}}},
};

// For (10, 10) to (15, 12) the slope is 0.4, so the exact y values 10, 10.4, 10.8, 11.2, 11.6 and
// 12 round to 10, 10, 11, 11, 12 and 12.
TEST_F(GraphDraw, LinesCoverTheExpectedPixelsInEveryOctant) {
  for (const LineCase& c : OCTANTS) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
    EXPECT_EQ(line_pixels(c.x1, c.y1, c.x2, c.y2), c.expected);
  }
}

// Lines with ties (the exact line passing midway between pixels) and without: both
// directions give the same pixels, one per step of the major axis, each within half a
// pixel of the exact line.
TEST_F(GraphDraw, LinesAreTheSameBothWaysAndFollowTheExactLine) {
  // From (0, 0) to (4, 2) the line is at y = 0.5 for x = 1 and y = 1.5 for x = 3. These ties are
  // where the two directions could round differently.
  const int ends[][4] = {{0, 0, 4, 2},     {3, 7, 11, 9},    {100, 50, 20, 90}, {5, 5, 6, 100},
                         {300, 200, 301, 0}, {639, 0, 0, 479}, {40, 40, 80, 60},  {7, 30, 27, 20}};
  for (const auto& e : ends) {
    SCOPED_TRACE(testing::Message() << e[0] << "," << e[1] << " to " << e[2] << "," << e[3]);
    Points forward = line_pixels(e[0], e[1], e[2], e[3]);
    EXPECT_EQ(line_pixels(e[2], e[3], e[0], e[1]), forward);
    const int dx = e[2] - e[0], dy = e[3] - e[1];
    const bool steep = std::abs(dy) > std::abs(dx);
    // One pixel per major step plus the starting one: (0, 0) to (4, 2) needs max(4, 2) + 1 = 5.
    EXPECT_EQ(forward.size(), size_t(std::max(std::abs(dx), std::abs(dy)) + 1));
    EXPECT_TRUE(forward.count({e[0], e[1]}));
    EXPECT_TRUE(forward.count({e[2], e[3]}));
    for (auto [x, y] : forward) {
      // Solves for the minor coordinate, dividing by the longer extent. That extent is nonzero
      // because no entry has equal ends.
      double exact = steep ? e[0] + double(dx) * (y - e[1]) / dy : e[1] + double(dy) * (x - e[0]) / dx;
      // The bound includes 0.5 so that a tie may go to either pixel.
      EXPECT_LE(std::abs((steep ? x : y) - exact), 0.5) << x << "," << y;
    }
  }
}

TEST_F(GraphDraw, XorLinesDrawnTwiceLeaveThePictureAsItWas) {
  graph::SETFILLSTYLE(graph::SOLIDFILL, 5);
  graph::BAR(50, 50, 150, 120);
  const auto before = picture();
  graph::SETWRITEMODE(graph::XORPUT);
  graph::SETCOLOR(12);
  const int lines[][4] = {{0, 0, 639, 479}, {60, 200, 200, 60}, {100, 10, 100, 300}, {0, 80, 639, 80}};
  for (const auto& l : lines) graph::LINE(l[0], l[1], l[2], l[3]);
  // Guards against a false pass: if XOR lines drew nothing, the final comparison would succeed as
  // well.
  EXPECT_NE(picture(), before);
  EXPECT_EQ(graph::pixel_at(100, 80), 5);  // two of the lines cross on the bar: 5 ^ 12 ^ 12
  for (const auto& l : lines) graph::LINE(l[0], l[1], l[2], l[3]);
  EXPECT_EQ(picture(), before);
}

// The vertex (20, 10) ends the first segment and starts the second. Copy mode leaves 15 there,
// while XOR gives 15 ^ 15 = 0. Pixels touched by one segment stay 15 in either mode.
TEST_F(GraphDraw, XorLineToDrawsTheSharedVertexTwice) {
  struct Case {
    int write_mode, vertex_colour;
  } cases[] = {{graph::COPYPUT, 15}, {graph::XORPUT, 0}};
  for (const Case& c : cases) {
    graph::CLEARDEVICE();
    graph::SETWRITEMODE(c.write_mode);
    graph::MOVETO(10, 10);
    graph::LINETO(20, 10);
    graph::LINETO(20, 20);
    EXPECT_EQ(graph::GETX(), 20);
    EXPECT_EQ(graph::GETY(), 20);
    EXPECT_EQ(graph::pixel_at(20, 10), c.vertex_colour) << "write mode " << c.write_mode;
    EXPECT_EQ(graph::pixel_at(15, 10), 15);
    EXPECT_EQ(graph::pixel_at(20, 15), 15);
    EXPECT_EQ(graph::pixel_at(10, 10), 15);
    EXPECT_EQ(graph::pixel_at(20, 20), 15);
  }
}

// The four entries name the same rectangle from different opposite corners. A corner written by
// two edges would cancel to 0 and be missing from the first comparison; the second drawing must
// then erase everything.
TEST_F(GraphDraw, XorRectanglesWriteEachCornerOnce) {
  graph::SETWRITEMODE(graph::XORPUT);
  const int corners[][4] = {{10, 10, 20, 16}, {20, 16, 10, 10}, {20, 10, 10, 16}, {10, 16, 20, 10}};
  Points outline;
  for (int x = 10; x <= 20; ++x) outline.insert({x, 10}), outline.insert({x, 16});
  for (int y = 10; y <= 16; ++y) outline.insert({10, y}), outline.insert({20, y});
  for (const auto& c : corners) {
    graph::RECTANGLE(c[0], c[1], c[2], c[3]);
    EXPECT_EQ(lit(), outline);
    graph::RECTANGLE(c[0], c[1], c[2], c[3]);
    EXPECT_TRUE(lit().empty());
  }
  // Flat rectangles are lines, each pixel once.
  graph::RECTANGLE(30, 40, 35, 40);
  EXPECT_EQ(lit(), rectangle_area(30, 40, 35, 40));
  // Erases the horizontal line by drawing it again, so the next check sees the vertical one alone.
  graph::RECTANGLE(30, 40, 35, 40);
  graph::RECTANGLE(50, 40, 50, 44);
  EXPECT_EQ(lit(), rectangle_area(50, 40, 50, 44));
}

TEST_F(GraphDraw, LinesAreClippedToTheScreenWhateverTheirEnds) {
  // Entirely off screen: nothing at all, however long.
  const int off[][4] = {{-100, -100, -1, -50},       {640, 0, 2000, 479},
                        {0, 480, 639, 100000},       {INT_MIN, INT_MIN, INT_MAX, INT_MIN},
                        {INT_MAX, INT_MIN, INT_MAX, INT_MAX}, {-50, 10, 10, -50}};
  // The last entry follows x + y = -40. Its bounding box overlaps the top left of the screen but
  // the line does not, so rejecting by box alone is not enough.
  for (const auto& l : off) graph::LINE(l[0], l[1], l[2], l[3]);
  const int off_rectangles[][4] = {{-100, -100, -1, -50}, {640, 0, 2000, 479},
                                   {INT_MIN, INT_MIN, INT_MAX, INT_MIN}, {INT_MAX, -5, INT_MIN, -1}};
  for (const auto& r : off_rectangles) graph::RECTANGLE(r[0], r[1], r[2], r[3]);
  EXPECT_TRUE(lit().empty());
  // Through the screen: only the visible part, no wrap into the next row.
  graph::LINE(-1000000000, 240, 1000000000, 240);
  EXPECT_EQ(lit(), rectangle_area(0, 240, 639, 240));
  graph::CLEARDEVICE();
  graph::LINE(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // the main diagonal, nearly
  Points diagonal = lit();
  // The slope is 1, so the line leaves at the bottom after one pixel for each of the 480 rows. The
  // extent from INT_MIN to INT_MAX does not fit in an int, which makes this a test of the clipping
  // arithmetic too.
  EXPECT_EQ(diagonal.size(), 480u);
  for (auto [x, y] : diagonal) EXPECT_LE(std::abs(x - y), 1);
}

TEST_F(GraphDraw, ViewportMovesTheOriginAndClipsWhenAsked) {
  graph::SETVIEWPORT(100, 100, 199, 149, true);
  EXPECT_EQ(graph::GRAPHRESULT(), graph::GROK);
  graph::LINE(-50, 0, 500, 0);
  graph::LINE(0, -20, 0, 300);
  Points expected = rectangle_area(100, 100, 199, 100);
  for (int y = 100; y <= 149; ++y) expected.insert({100, y});
  EXPECT_EQ(lit(), expected);
  // Column 99 is screen x = 199, the last one inside the viewport; column 100 is screen x = 200,
  // where the line was cut off.
  EXPECT_EQ(graph::GETPIXEL(99, 0), 15);  // viewport-relative
  EXPECT_EQ(graph::GETPIXEL(100, 0), 0);

  graph::CLEARDEVICE();
  graph::SETVIEWPORT(100, 100, 199, 149, false);
  graph::LINE(-50, 0, 600, 0);
  // Without clipping the origin still moves: -50 becomes screen x = 50, and 600 becomes 700, which
  // the screen edge cuts to 639.
  EXPECT_EQ(lit(), rectangle_area(50, 100, 639, 100));
  graph::CLEARDEVICE();
  graph::PUTPIXEL(-100, -100, 3);
  EXPECT_EQ(graph::pixel_at(0, 0), 3);

  // A viewport that does not fit is refused and the old one kept.
  const int bad[][4] = {{-1, 0, 10, 10}, {0, 0, 640, 10}, {0, 0, 10, 480}, {20, 0, 10, 10}, {0, 20, 10, 10}};
  for (const auto& b : bad) {
    graph::SETVIEWPORT(b[0], b[1], b[2], b[3], true);
    // Each pass reads and so resets the error, which means every bad viewport has to raise its
    // own.
    EXPECT_EQ(graph::GRAPHRESULT(), graph::GRERROR);
  }
  graph::CLEARDEVICE();
  // Shows the kept origin: (0, 0) still lands on screen (100, 100).
  graph::PUTPIXEL(0, 0, 3);
  EXPECT_EQ(graph::pixel_at(100, 100), 3);
}

TEST_F(GraphDraw, SetViewportHomesTheCurrentPoint) {
  graph::MOVETO(30, 40);
  graph::SETVIEWPORT(10, 10, 300, 300, true);
  EXPECT_EQ(graph::GETX(), 0);
  EXPECT_EQ(graph::GETY(), 0);
  // Starts from the new origin, screen (10, 10). Had the old point survived, the line would start
  // at (40, 50).
  graph::LINETO(5, 0);
  EXPECT_EQ(lit(), rectangle_area(10, 10, 15, 10));
}

}  // namespace
}  // namespace draw_test
