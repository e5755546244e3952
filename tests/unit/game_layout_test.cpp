// Graphics set-up: the mode chosen per adapter, the board layout derived from the screen
// size and the colour scheme.
#include <gtest/gtest.h>

#include "lasgraph/graphics.h"
#include "lasgraph/state.h"
#include "pc/graph/graph.h"
#include "pc/machine/video.h"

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

}  // namespace
