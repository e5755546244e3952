/*
 * Checks the drawing state that INITGRAPH resets and the palette rules of the different adapters.
 * Palette tests read the machine's RGB table directly and pair it with GRAPHRESULT, so they cover
 * the colour stored and the error reported. Reading the result resets it, which is why it is read
 * after a call that may fail and before the next one.
 */
#include "graph_draw_fixture.h"

namespace draw_test {
namespace {

// Points at the live table, so a later palette call changes what it shows. Tests that need the old
// values copy them first.
const uint32_t* palette() { return machine::video().gfx.palette; }

// Whatever a program left set, entering graphics again draws with the defaults.
TEST_F(GraphDraw, InitGraphResetsTheDrawingState) {
  struct Case {
    int driver, mode, max_colour;
  } cases[] = {{graph::VGA, 2, 15}, {graph::CGA, 1, 3}, {graph::CGA, 4, 1}, {graph::IBM8514, 0, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "driver " << c.driver << " mode " << c.mode);
    // Every value here differs from the defaults. On later passes it is applied in the mode of the
    // previous case, so the reset must also hold across a change of adapter.
    graph::SETCOLOR(2);
    graph::SETFILLSTYLE(graph::HATCHFILL, 1);
    graph::SETWRITEMODE(graph::XORPUT);
    graph::SETVIEWPORT(10, 10, 50, 50, false);
    graph::MOVETO(7, 8);
    enter(c.driver, c.mode);
    EXPECT_EQ(graph::GETCOLOR(), c.max_colour);
    EXPECT_EQ(graph::GETX(), 0);
    EXPECT_EQ(graph::GETY(), 0);
    graph::BAR(0, 0, 9, 9);  // solid, in the highest colour, at the screen's corner
    EXPECT_EQ(points_of(c.max_colour), rectangle_area(0, 0, 9, 9));
    // If XOR had survived, drawing the highest colour over itself would leave 0.
    graph::LINE(0, 0, 9, 0);  // copy mode: stays
    EXPECT_EQ(graph::pixel_at(5, 0), c.max_colour);
    graph::LINE(-5, 20, 5000, 20);  // clipped to the whole screen
    EXPECT_EQ(graph::pixel_at(graph::GETMAXX(), 20), c.max_colour);
  }
}

// The low three bits of a hardware colour add 0xAA to blue, green and red, the next three add
// 0x55. Colour 20 is binary 010100: red 0xAA plus green 0x55, hence 0xAA5500.
TEST_F(GraphDraw, SetPaletteGivesEgaEntriesAHardwareColour) {
  struct Case {
    int entry, colour;
    uint32_t rgb;
  } cases[] = {
      {1, 6, 0xAAAA00},  {2, 20, 0xAA5500}, {15, 0, 0x000000}, {3, 63, 0xFFFFFF},
      {4, 56, 0x555555}, {0, 1, 0x0000AA},  {7, 9, 0x0000FF},   {8, 36, 0xFF0000},
  };
  for (const Case& c : cases) {
    uint64_t generation = machine::video().generation;
    graph::SETPALETTE(c.entry, c.colour);
    EXPECT_EQ(graph::GRAPHRESULT(), graph::GROK);
    EXPECT_EQ(palette()[c.entry], c.rgb) << "entry " << c.entry << " colour " << c.colour;
    EXPECT_GT(machine::video().generation, generation);
  }
}

struct RefusedCase {
  int driver, mode, entry, colour;
};

// Covers entries past the mode's colours, hardware colours out of range (above 63 on VGA, above 15
// on CGA), fixed CGA entries and an adapter that accepts no change.
TEST_F(GraphDraw, SetPaletteRefusesWhatTheAdapterCannotDo) {
  const RefusedCase cases[] = {
      {graph::VGA, 2, 16, 1},   {graph::VGA, 2, -1, 1},    {graph::VGA, 2, 1, 64},
      {graph::VGA, 2, 1, -1},   {graph::CGA, 1, 1, 4},     {graph::CGA, 1, 0, 16},
      {graph::CGA, 4, 2, 5},    {graph::CGA, 4, 0, 16},    {graph::HERCMONO, 0, 1, 1},
      {graph::EGA64, 1, 4, 1},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "driver " << c.driver << " entry " << c.entry << " colour " << c.colour);
    enter(c.driver, c.mode);
    // Copies all 256 entries, so a refused call that altered a different entry is caught as well.
    std::vector<uint32_t> before(palette(), palette() + 256);
    graph::SETPALETTE(c.entry, c.colour);
    EXPECT_EQ(graph::GRAPHRESULT(), graph::GRERROR);
    EXPECT_EQ(std::vector<uint32_t>(palette(), palette() + 256), before);
  }
  graph::CLOSEGRAPH();
  // With graphics closed even a valid entry and colour are refused.
  graph::SETPALETTE(0, 1);
  EXPECT_EQ(graph::GRAPHRESULT(), graph::GRERROR);
}

TEST_F(GraphDraw, CgaPalettesChangeOnlyTheirFreeColour) {
  enter(graph::CGA, 1);
  // Copied by value, because the pointer would follow any change and the comparison would prove
  // nothing.
  const uint32_t fixed[3] = {palette()[1], palette()[2], palette()[3]};
  graph::SETPALETTE(0, 1);
  EXPECT_EQ(palette()[0], 0x0000AAu);
  graph::SETBKCOLOR(14);
  EXPECT_EQ(palette()[0], 0xFFFF55u);
  EXPECT_EQ(std::vector<uint32_t>(palette() + 1, palette() + 4), std::vector<uint32_t>(fixed, fixed + 3));

  // Two colours: the colour-select register sets the foreground; the background stays black.
  enter(graph::CGA, 4);
  graph::SETPALETTE(0, 5);
  EXPECT_EQ(graph::GRAPHRESULT(), graph::GROK);
  EXPECT_EQ(palette()[0], 0u);
  EXPECT_EQ(palette()[1], 0xAA00AAu);
  // Background 0 must not reach the foreground entry, or the two colours would both be black.
  graph::SETBKCOLOR(0);
  EXPECT_EQ(palette()[1], 0xAA00AAu);
  graph::SETBKCOLOR(14);
  EXPECT_EQ(palette()[0], 0u);
  EXPECT_EQ(palette()[1], 0xFFFF55u);
}

TEST_F(GraphDraw, SetBkColorCopiesAnEntryIntoTheBackground) {
  graph::SETBKCOLOR(4);
  EXPECT_EQ(palette()[0], 0xAA0000u);
  graph::SETPALETTE(9, 6);
  graph::SETBKCOLOR(9);
  // Entry 9 was just set to hardware colour 6, so the background takes its current colour and not
  // its default.
  EXPECT_EQ(palette()[0], 0xAAAA00u);
  // Here 0 means black and not a copy of entry 0, which holds 0xAAAA00 at this point.
  graph::SETBKCOLOR(0);
  EXPECT_EQ(palette()[0], 0u);
  graph::SETBKCOLOR(16);
  EXPECT_EQ(graph::GRAPHRESULT(), graph::GRERROR);
  EXPECT_EQ(palette()[0], 0u);
}

}  // namespace
}  // namespace draw_test
