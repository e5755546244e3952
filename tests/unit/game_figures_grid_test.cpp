// The scaled primitives (coordinates truncated toward zero), the board grid with and
// without the editor's trays, and clearing one square.
#include <set>
#include <utility>

#include "game_figures_fixture.h"
#include "lasgraph/primitives.h"

namespace figures_test {
namespace {

using GridTest = Figures;

// Each primitive at fractional coordinates draws what the kernel draws at the same
// coordinates truncated toward zero (12.999 -> 12, -0.5 -> 0, -1.7 -> -1).
TEST_F(GridTest, ScaledPrimitivesTruncateTowardZero) {
  // The lambdas capture nothing, so they convert to plain function pointers; each pair has to
  // leave the same picture and the same current position.
  struct Case {
    const char* name;
    void (*scaled)();
    void (*truncated)();
  } cases[] = {
      {"LINE", [] { LINE(12.999L, 5.5L, 40.2L, -0.5L); }, [] { graph::LINE(12, 5, 40, 0); }},
      {"LINE to the left edge", [] { LINE(-0.5L, 3.9L, 2.9L, 3.1L); },
       [] { graph::LINE(0, 3, 2, 3); }},
      {"MOVETO, LINETO", [] { MOVETO(10.9L, 20.99L); LINETO(14.2L, 30.5L); LINETO(-1.7L, 2.2L); },
       [] { graph::MOVETO(10, 20); graph::LINETO(14, 30); graph::LINETO(-1, 2); }},
      {"RECTANGLE", [] { RECTANGLE(1.9L, 1.1L, 25.99L, 17.5L); },
       [] { graph::RECTANGLE(1, 1, 25, 17); }},
      {"BAR", [] { BAR(30.7L, 2.999L, 45.01L, 9.9L); }, [] { graph::BAR(30, 2, 45, 9); }},
      {"FLOODFILL", [] { RECTANGLE(1, 1, 6, 6); FLOODFILL(5.99L, 5.99L, 15); },
       [] { graph::RECTANGLE(1, 1, 6, 6); graph::FLOODFILL(5, 5, 15); }},
      {"FLOODFILL on the border", [] { RECTANGLE(1, 1, 6, 6); FLOODFILL(6.5L, 3, 15); },
       [] { graph::RECTANGLE(1, 1, 6, 6); graph::FLOODFILL(6, 3, 15); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    graph::CLEARDEVICE();
    graph::SETCOLOR(15);
    // The fill colour differs from outline colour 15, which is also the border colour given to
    // FLOODFILL, so a fill shows up against its outline.
    graph::SETFILLSTYLE(graph::SOLIDFILL, 4);
    c.truncated();
    const Picture want = capture();
    const int want_x = graph::GETX(), want_y = graph::GETY();
    graph::CLEARDEVICE();
    // Without this reset, a scaled call that failed to move the position could pass on the one
    // left by the truncated run.
    graph::MOVETO(0, 0);
    c.scaled();
    EXPECT_TRUE(capture() == want);
    EXPECT_EQ(graph::GETX(), want_x);
    EXPECT_EQ(graph::GETY(), want_y);
  }
}

using Points = std::set<std::pair<int, int>>;

// Both ends are included and must come in ascending order, or nothing is added. The set keeps a
// crossing of two lines as one point.
void add_line(Points& p, int x1, int y1, int x2, int y2) {  // horizontal or vertical
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) p.insert({x, y});
}

// The grid as the layout describes it: 9 lines each way, one pixel wide, BOXSIZE apart;
// with the trays, columns -2 and 9 for rows 1 to 7.
Points expected_grid(bool trays) {
  Points p;
  // Eight squares at a pitch of BOXSIZE + 1: with BOXSIZE 47 this is 8 * 47 + 8 = 384, so the last
  // line lies at 128 + 384 = 512 across and 20 + 384 = 404 down.
  const int left = GRIDSTARTX, top = GRIDSTARTY, far = 8 * BOXSIZE + 8;
  for (int i = 0; i <= 8; ++i) {
    add_line(p, left, square_top(i), left + far, square_top(i));
    add_line(p, square_left(i), top, square_left(i), top + far);
  }
  if (trays) {
    for (int column : {-2, 9}) {
      // Row 8 is no square of the tray: its top line closes row 7 from below, so seven squares
      // need eight lines.
      for (int row = 1; row <= 8; ++row)
        add_line(p, square_left(column), square_top(row), square_left(column + 1), square_top(row));
      for (int edge : {column, column + 1})
        add_line(p, square_left(edge), square_top(1), square_left(edge), top + far);
    }
  }
  return p;
}

TEST_F(GridTest, TheGridAndTheTraysLieWhereTheSquaresAre) {
  for (const Adapter& a : ADAPTERS) {
    for (bool edit : {false, true}) {
      SCOPED_TRACE(::testing::Message() << a.name << (edit ? " with trays" : " without trays"));
      // Comes first because BOXSIZE differs between the adapters, and expected_grid computes its
      // points from the current layout.
      enter(a.driver);
      EDIT = edit;
      BUILDGRID();
      const Picture p = capture();
      Points drawn;
      bool one_colour = true;
      for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
          if (p.at(x, y) != 0) {
            drawn.insert({x, y});
            one_colour &= p.at(x, y) == GRIDLINECOLOR;
          }
      EXPECT_TRUE(one_colour) << "every grid pixel in GRIDLINECOLOR";
      const Points want = expected_grid(edit);
      // Comparing the sizes first puts both pixel counts in the failure message, where the set
      // comparison reports only false.
      EXPECT_EQ(drawn.size(), want.size());
      EXPECT_TRUE(drawn == want);
    }
  }
}

TEST_F(GridTest, TheVgaBoardSpansFrom128To512AndFrom20To404) {
  BUILDGRID();
  EXPECT_EQ(graph::GETPIXEL(128, 20), GRIDLINECOLOR);
  EXPECT_EQ(graph::GETPIXEL(512, 404), GRIDLINECOLOR);
  EXPECT_EQ(graph::GETPIXEL(127, 20), 0);
  EXPECT_EQ(graph::GETPIXEL(513, 404), 0);
  EXPECT_EQ(graph::GETPIXEL(512, 405), 0);
  // One pitch right of the board's left edge: 128 + 48 = 176.
  EXPECT_EQ(graph::GETPIXEL(176, 100), GRIDLINECOLOR);  // column 1's left line
}

// Everything but the square's interior keeps its colour, and so do the interior's last
// pixel column and row.
TEST_F(GridTest, ErasingASquareFillsAllOfItsInteriorButTheLastRowAndColumn) {
  // Squares at two corners, inside the board and in both tray columns; colour 2 shows that the
  // colour argument is used and not just 0.
  struct Case {
    int16_t column, row, colour;
  } cases[] = {{0, 0, 0}, {7, 7, 0}, {3, 5, 2}, {-2, 4, 0}, {9, 1, 0}};
  for (const Adapter& a : ADAPTERS) {
    enter(a.driver);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << a.name << " square (" << c.column << ", " << c.row << ")");
      // Repainted for each case, so that the square erased before does not count as wrong. Colour
      // 3 differs from every erase colour and still fits the four colours of CGA.
      graph::SETFILLSTYLE(graph::SOLIDFILL, 3);
      graph::BAR(0, 0, graph::GETMAXX(), graph::GETMAXY());
      ERASEGRID(c.column, c.row, c.colour);
      const Picture p = capture();
      const int left = square_left(c.column), top = square_top(c.row);
      int wrong = 0;
      for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
          // Both bounds are strict: for column 0 on VGA, left is 128 and x runs from 129 to 174.
          // Column 175 is the interior's last and keeps colour 3, as does 176, where the next grid
          // line would be.
          const bool cleared = x > left && x < left + BOXSIZE && y > top && y < top + BOXSIZE;
          // Counts errors both ways, pixels left uncleared inside and pixels touched outside, and
          // gives one failure per square instead of one per pixel.
          wrong += p.at(x, y) != (cleared ? c.colour : 3);
        }
      EXPECT_EQ(wrong, 0);
    }
  }
}

}  // namespace
}  // namespace figures_test
