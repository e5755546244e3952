// Graphics set-up: the mode chosen per adapter, the board layout derived from the screen
// size and the colour scheme; the mode table behind it and the text style.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "fontlib/fontlib.h"
#include "graphlib/graphlib.h"
#include "lasgraph/graphics.h"
#include "lasgraph/state.h"
#include "pc/graph/graph.h"
#include "pc/machine/devices/video.h"

namespace {

struct Layout {
  int16_t driver, mode_passed;
  int maxx, maxy;
  int16_t boxsize, gridstartx, gridstarty;
  uint8_t grid, p1, p1pointer, p2, p2pointer, reflector;
};

// The mode passed in does not matter for these drivers: each has its own.
constexpr Layout LAYOUTS[] = {
    {1, 4, 319, 199, 19, 80, 8, 1, 2, 2, 1, 3, 3},
    {2, 5, 319, 199, 19, 80, 8, 1, 2, 2, 1, 3, 3},
    {8, 5, 319, 199, 19, 80, 8, 1, 2, 2, 1, 3, 3},
    {3, 0, 639, 349, 34, 180, 15, 7, 1, 9, 4, 12, 15},  // 179.5 rounds up to 180
    {4, 0, 639, 349, 34, 180, 15, 7, 1, 9, 4, 12, 15},
    {9, 0, 639, 479, 47, 128, 20, 7, 1, 9, 4, 12, 15},  // 127.5 rounds up to 128
    {6, 1, 639, 479, 47, 128, 20, 7, 1, 9, 4, 12, 15},
    {9, 2, 639, 479, 47, 128, 20, 7, 1, 9, 4, 12, 15},
    {4, 0, 639, 349, 34, 180, 15, 7, 1, 9, 4, 12, 15},
};

TEST(Layout, EachAdapterGetsItsModeBoardAndColours) {
  for (const Layout& l : LAYOUTS) {
    SCOPED_TRACE(::testing::Message() << "driver " << l.driver);
    INITGRAPHICS(l.driver, l.mode_passed);
    EXPECT_TRUE(machine::video().graphics);
    EXPECT_EQ(graph::GETMAXX(), l.maxx);
    EXPECT_EQ(graph::GETMAXY(), l.maxy);
    EXPECT_EQ(BOXSIZE, l.boxsize);
    EXPECT_EQ(GRIDSTARTX, l.gridstartx);
    EXPECT_EQ(GRIDSTARTY, l.gridstarty);
    EXPECT_EQ(GRIDLINECOLOR, l.grid);
    EXPECT_EQ(PLAYER1COLOR, l.p1);
    EXPECT_EQ(PLAYER1POINTERCOLOR, l.p1pointer);
    EXPECT_EQ(PLAYER2COLOR, l.p2);
    EXPECT_EQ(PLAYER2POINTERCOLOR, l.p2pointer);
    EXPECT_EQ(REFLECTORCOLOR, l.reflector);
  }
  graph::RESTORECRTMODE();
}

TEST(Layout, AnUnknownDriverKeepsTheModePassedAndTheColourScheme) {
  INITGRAPHICS(3, 1);  // EGA scheme
  INITGRAPHICS(7, 0);  // Hercules, mode 0 as passed: 720 x 348
  EXPECT_EQ(graph::GETMAXX(), 719);
  EXPECT_EQ(BOXSIZE, 33);
  EXPECT_EQ(GRIDLINECOLOR, 7);
  EXPECT_EQ(PLAYER1COLOR, 1);
  EXPECT_EQ(PLAYER2POINTERCOLOR, 12);
  EXPECT_EQ(REFLECTORCOLOR, 15);
  graph::RESTORECRTMODE();
}

TEST(Layout, PcThreeTwoSeventyKeepsTheModePassedAndTheColourScheme) {
  INITGRAPHICS(1, 0);  // the 4-colour scheme
  INITGRAPHICS(10, 0);
  EXPECT_EQ(graph::GETMAXX(), 719);
  EXPECT_EQ(graph::GETMAXY(), 349);
  EXPECT_EQ(BOXSIZE, 34);
  EXPECT_EQ(GRIDSTARTX, 220);  // (720 - 281) / 2 = 219.5, rounded to even
  EXPECT_EQ(GRIDLINECOLOR, 1);
  EXPECT_EQ(PLAYER2POINTERCOLOR, 3);
  graph::RESTORECRTMODE();
}

// HIMODE, MEDMODE and LOWMODE per driver; other modes pass through as they are.
TEST(GraphicsMode, ANegativeModeIsLookedUpForItsDriver) {
  struct Case {
    int16_t gd, gm;
    int maxx, maxy, maxcolor;
  } cases[] = {
      {1, LOWMODE, 319, 199, 3},   {1, MEDMODE, 319, 199, 3},  {1, HIMODE, 639, 199, 1},
      {2, LOWMODE, 319, 199, 3},   {2, MEDMODE, 639, 199, 1},  {2, HIMODE, 639, 479, 1},
      {3, LOWMODE, 639, 199, 15},  {3, MEDMODE, 639, 199, 15}, {3, HIMODE, 639, 349, 15},
      {4, MEDMODE, 639, 199, 15},  {4, HIMODE, 639, 349, 3},   {5, LOWMODE, 639, 349, 1},
      {5, HIMODE, 639, 349, 1},    {6, MEDMODE, 639, 479, 255}, {6, HIMODE, 1023, 767, 255},
      {7, HIMODE, 719, 347, 1},    {8, LOWMODE, 319, 199, 3},  {8, MEDMODE, 639, 199, 1},
      {8, HIMODE, 639, 399, 1},    {9, LOWMODE, 639, 199, 15}, {9, MEDMODE, 639, 349, 15},
      {9, HIMODE, 639, 479, 15},   {10, HIMODE, 719, 349, 1},  {9, 1, 639, 349, 15},
      {1, 2, 319, 199, 3},         {11, LOWMODE, 639, 399, 255}, {11, MEDMODE, 799, 599, 255},
      {11, HIMODE, 1023, 767, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "GRAPHICSMODE(" << c.gd << ", " << c.gm << ")");
    GRAPHICSMODE(c.gd, c.gm);
    ASSERT_EQ(graph::GRAPHRESULT(), graph::GROK);
    EXPECT_TRUE(machine::video().graphics);
    EXPECT_EQ(graph::GETMAXX(), c.maxx);
    EXPECT_EQ(graph::GETMAXY(), c.maxy);
    EXPECT_EQ(graph::GETMAXCOLOR(), c.maxcolor);
  }
  graph::RESTORECRTMODE();
}

TEST(GraphicsMode, AnUnknownNegativeModeReachesTheKernelUnchanged) {
  GRAPHICSMODE(9, -4);
  EXPECT_EQ(graph::GRAPHRESULT(), graph::GRINVALIDMODE);
  GRAPHICSMODE(12, HIMODE);  // no such driver, no table row
  EXPECT_NE(graph::GRAPHRESULT(), graph::GROK);
}

// Palette entry 0 set to 5 on two-colour CGA: the kernel turns that into a magenta
// foreground. The same mode on MCGA, and CGA's 4-colour modes, keep their palettes.
TEST(GraphicsMode, CgaHighResolutionGetsPaletteEntryZeroSetToFive) {
  struct Case {
    int16_t gd, gm;
    bool magenta;
  } cases[] = {{1, 4, true}, {1, HIMODE, true}, {2, 4, false}, {1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "GRAPHICSMODE(" << c.gd << ", " << c.gm << ")");
    GRAPHICSMODE(c.gd, c.gm);
    const uint32_t* palette = machine::video().gfx.palette;
    EXPECT_EQ(palette[0], 0u);
    EXPECT_EQ(palette[1] == machine::TEXT_PALETTE[5], c.magenta);
  }
  graph::RESTORECRTMODE();
}

// The text style reaches the kernel unchanged: the same text comes out as with the
// kernel's own SETTEXTSTYLE, for the bitmap font and every stroked one.
TEST(TextStyle, EachFontDirectionAndSizeReachesTheKernel) {
  struct Case {
    uint16_t font, direction, size;
  } cases[] = {{0, 0, 1}, {0, 1, 2}, {1, 0, 3}, {2, 0, 4}, {3, 1, 2}, {4, 0, 1}, {1, 1, 1}};
  INITGRAPHICS(9, 2);
  auto picture = [] {
    graph::CLEARDEVICE();
    graph::OUTTEXTXY(100, 300, "Lumen 19");
    const auto& p = machine::video().gfx.pixels;
    return std::vector<uint8_t>(p.begin(), p.end());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "font " << c.font << " direction " << c.direction
                                      << " size " << c.size);
    graph::SETTEXTSTYLE(c.font, c.direction, c.size);
    const auto want = picture();
    ASSERT_NE(std::count(want.begin(), want.end(), 0), std::ptrdiff_t(want.size()));
    graph::SETTEXTSTYLE(0, 0, 1);
    SETTEXTSTYLE(c.font, c.direction, c.size);
    const auto got = picture();
    EXPECT_TRUE(got == want);
  }
  graph::RESTORECRTMODE();
}

}  // namespace
