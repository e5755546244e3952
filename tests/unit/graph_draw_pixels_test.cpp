/*
 * Checks how drawing calls reach the screen's storage: the CGA byte layout, clipping at the
 * picture's edges, colour masking, silence in text mode and the change counter the host watches.
 * Tests draw through the kernel, then read back with GETPIXEL or straight from memory. They begin
 * in the fixture's VGA mode, and those about other adapters call enter first.
 */
#include <climits>
#include <cstring>
#include <functional>

#include "graph_draw_fixture.h"
#include "pc/machine/devices/memory.h"

namespace draw_test {
namespace {

uint8_t& cga_memory(uint16_t offset) { return machine::MEM(machine::TEXT_SEGMENT, offset); }

// Even rows from B800:0000, odd rows from B800:2000, 80 bytes a row, leftmost pixel in
// the top two bits.
TEST_F(GraphDraw, CgaPixelsLandInTheInterleavedMemory) {
  enter(graph::CGA, 1);
  // For (10, 7) the row is odd, so the offset is 0x2000 + 3 * 80 + 10 / 4 = 0x20F2. The pixel is
  // third in its byte, so colour 2 is shifted left by 2, giving 0x08.
  struct Case {
    int x, y, colour;
    uint16_t offset;
    uint8_t bits;
  } cases[] = {
      {0, 0, 3, 0x0000, 0xC0},   {1, 0, 2, 0x0000, 0x20},   {3, 1, 1, 0x2000, 0x01},
      {4, 2, 3, 0x0051, 0xC0},   {10, 7, 2, 0x20F2, 0x08},  {319, 199, 2, 0x3F3F, 0x02},
      {318, 198, 1, 0x1F3F, 0x04},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    graph::CLEARDEVICE();
    graph::PUTPIXEL(c.x, c.y, c.colour);
    EXPECT_EQ(cga_memory(c.offset), c.bits);
    EXPECT_EQ(graph::GETPIXEL(c.x, c.y), c.colour);
    // The other pixels of the byte keep their colours.
    cga_memory(c.offset) = 0xFF;
    graph::PUTPIXEL(c.x, c.y, 0);
    // For x = 10 this is ~(3 << 2) = 0xF3: just that pixel's two bits go to 0. The cast drops the
    // high bits that ~ sets in an int.
    EXPECT_EQ(cga_memory(c.offset), uint8_t(~(3 << (6 - 2 * (c.x % 4)))));
    EXPECT_EQ(graph::GETPIXEL(c.x, c.y), 0);
  }
}

TEST_F(GraphDraw, CgaDrawingStaysInsideThePicture) {
  enter(graph::CGA, 0);
  // The gaps after each bank and the memory beyond are no part of the picture.
  const uint16_t outside[] = {0x1F40, 0x1FFF, 0x3F40, 0x3FFF, 0x4000, 0x7FFF};
  // A bank holds 100 rows of 80 bytes, 0x1F40 in all, so the first marker sits right behind the
  // last even row.
  for (uint16_t o : outside) cga_memory(o) = 0x5A;
  graph::BAR(-1000, -1000, 1000, 1000);
  // The distance between these ends does not fit in an int, which puts the clipping to its hardest
  // case.
  graph::LINE(INT_MIN, 199, INT_MAX, 199);
  graph::SETFILLSTYLE(graph::HATCHFILL, 2);
  graph::FLOODFILL(100, 100, 1);
  // With these radii the curve passes wholly outside the 320 x 200 picture, so the hatch checked
  // below stays intact.
  graph::ELLIPSE(160, 100, 0, 360, 400, 300);
  for (uint16_t o : outside) EXPECT_EQ(cga_memory(o), 0x5A) << std::hex << o;
  EXPECT_EQ(cga_memory(0x0000), 0xAA);  // the hatch's full top row, colour 2
}

struct MaskCase {
  int driver, mode, colour, stored;
};

// Colours beyond the mode's keep their low bits.
TEST_F(GraphDraw, ColoursAreMaskedToTheModesColours) {
  const MaskCase cases[] = {
      {graph::CGA, 1, 15, 3}, {graph::CGA, 1, 6, 2},    {graph::CGA, 4, 15, 1},
      {graph::CGA, 4, 2, 0},  {graph::VGA, 2, 0x1F, 15}, {graph::EGA64, 1, 13, 1},
  };
  // In a 4-colour mode 6 & 3 = 2 is stored; in the 2-colour CGA mode 4, 2 & 1 = 0.
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "driver " << c.driver << " mode " << c.mode << " colour " << c.colour);
    enter(c.driver, c.mode);
    graph::PUTPIXEL(5, 5, c.colour);
    EXPECT_EQ(graph::GETPIXEL(5, 5), c.stored);
    graph::SETCOLOR(c.colour);
    graph::LINE(0, 9, 9, 9);
    EXPECT_EQ(graph::GETPIXEL(3, 9), c.stored);
  }
  // XOR combines the masked colour: 1 ^ (15 & 3) = 2.
  enter(graph::CGA, 1);
  graph::PUTPIXEL(7, 7, 1);
  graph::SETWRITEMODE(graph::XORPUT);
  graph::SETCOLOR(15);
  graph::LINE(7, 7, 8, 7);
  EXPECT_EQ(graph::GETPIXEL(7, 7), 2);
  // This pixel was still 0, so XOR leaves 0 ^ 3 = 3.
  EXPECT_EQ(graph::GETPIXEL(8, 7), 3);
}

TEST_F(GraphDraw, NothingIsDrawnOnceBackInTextMode) {
  graph::RESTORECRTMODE();
  // Copied after the switch to text mode, so that only what the drawing calls do can make a
  // difference.
  std::vector<uint8_t> cells(machine::text_cells(), machine::text_cells() + 0x8000);
  graph::PUTPIXEL(0, 0, 15);
  graph::LINE(0, 0, 639, 479);
  graph::BAR(0, 0, 639, 479);
  graph::BAR3D(10, 10, 100, 100, 5, true);
  graph::FLOODFILL(5, 5, 15);
  graph::ELLIPSE(50, 50, 0, 360, 20, 20);
  graph::CLEARDEVICE();
  EXPECT_EQ(std::memcmp(cells.data(), machine::text_cells(), cells.size()), 0);
  EXPECT_EQ(graph::GETPIXEL(0, 0), 0);
}

TEST_F(GraphDraw, EveryDrawingOperationTellsTheHost) {
  const std::function<void()> operations[] = {
      [] { graph::PUTPIXEL(1, 1, 3); },         [] { graph::LINE(0, 0, 5, 5); },
      [] { graph::LINETO(9, 9); },              [] { graph::RECTANGLE(1, 1, 8, 8); },
      [] { graph::BAR(1, 1, 8, 8); },           [] { graph::BAR3D(20, 20, 30, 30, 4, true); },
      [] { graph::ELLIPSE(50, 50, 0, 360, 5, 5); }, [] { graph::FLOODFILL(100, 100, 15); },
      [] { graph::CLEARDEVICE(); },             [] { graph::SETPALETTE(1, 7); },
  };
  for (const auto& op : operations) {
    // Read again before each operation, so every one must raise the counter itself, even
    // SETPALETTE, which draws nothing. By how much is left open.
    uint64_t generation = machine::video().generation;
    op();
    EXPECT_GT(machine::video().generation, generation);
  }
}

}  // namespace
}  // namespace draw_test
