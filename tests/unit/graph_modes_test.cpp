/*
 * Checks the graphics setup calls against the emulated machine's own state. Each test enters modes
 * through INITGRAPH or DETECTGRAPH, then compares what the graph calls report with
 * machine::video(), video memory and the rendered snapshot. The adapter, the screen and the
 * pending graph error are global, so the fixture starts every test in text mode with no error
 * waiting and puts the adapter back afterwards. The driver and mode arguments are written by the
 * calls under test, so each case works on local copies of its table values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "pc/graph/graph.h"
#include "pc/host/common/snapshot.h"
#include "pc/machine/devices/config.h"
#include "pc/machine/devices/memory.h"
#include "pc/machine/devices/video.h"

namespace {

class GraphModes : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_adapter = machine::config().adapter;
    machine::set_text_mode();
    // Reading the result resets it to GROK, so an error left by earlier code cannot show up in the
    // first check of a test.
    graph::GRAPHRESULT();
  }
  void TearDown() override {
    // The graphics screen is closed and any error it leaves is read away before the saved adapter
    // returns, so the next test inherits neither.
    graph::CLOSEGRAPH();
    graph::GRAPHRESULT();
    machine::config().adapter = saved_adapter;
  }
  machine::Adapter saved_adapter{};
};

// One driver and mode with the limits it must report. maxx and maxy are the highest coordinates,
// not sizes: 319 and 199 stand for 320 x 200. maxcolor is the highest colour index, so 3 means
// four colours. cga_layout says whether the picture lives in memory at TEXT_SEGMENT or in the
// gfx.pixels buffer.
struct ModeCase {
  int driver, mode, maxx, maxy, maxcolor;
  bool cga_layout;
};

const ModeCase MODES[] = {
    {graph::CGA, 0, 319, 199, 3, true},      {graph::CGA, 1, 319, 199, 3, true},
    {graph::CGA, 2, 319, 199, 3, true},      {graph::CGA, 3, 319, 199, 3, true},
    {graph::CGA, 4, 639, 199, 1, false},     {graph::MCGA, 0, 319, 199, 3, true},
    {graph::MCGA, 3, 319, 199, 3, true},     {graph::MCGA, 4, 639, 199, 1, false},
    {graph::MCGA, 5, 639, 479, 1, false},    {graph::EGA, 0, 639, 199, 15, false},
    {graph::EGA, 1, 639, 349, 15, false},    {graph::EGA64, 0, 639, 199, 15, false},
    {graph::EGA64, 1, 639, 349, 3, false},   {graph::EGAMONO, 3, 639, 349, 1, false},
    {graph::IBM8514, 0, 639, 479, 255, false}, {graph::IBM8514, 1, 1023, 767, 255, false},
    {graph::HERCMONO, 0, 719, 347, 1, false}, {graph::ATT400, 0, 319, 199, 3, true},
    {graph::ATT400, 3, 319, 199, 3, true},   {graph::ATT400, 4, 639, 199, 1, false},
    {graph::ATT400, 5, 639, 399, 1, false},  {graph::VGA, 0, 639, 199, 15, false},
    {graph::VGA, 1, 639, 349, 15, false},    {graph::VGA, 2, 639, 479, 15, false},
    {graph::PC3270, 0, 719, 349, 1, false},  {graph::SVGA256, 0, 319, 199, 255, false},
    {graph::SVGA256, 1, 639, 399, 255, false}, {graph::SVGA256, 3, 799, 599, 255, false},
    {graph::SVGA256, 4, 1023, 767, 255, false},
};

TEST_F(GraphModes, EveryModeSetsUpTheAdapter) {
  for (const ModeCase& c : MODES) {
    SCOPED_TRACE(testing::Message() << "driver " << c.driver << " mode " << c.mode);
    // Leave something on the screen to be cleared.
    machine::set_text_mode();
    // In the CGA layout even rows start at offset 0 and odd rows at 0x2000, 8000 bytes each.
    // 0x1FFF lies past the displayed even rows and 0x3F3F is the last displayed odd byte, so
    // clearing only the first bank, or only what is visible, leaves a mark behind.
    machine::MEM(machine::TEXT_SEGMENT, 0x1FFF) = 0x55;
    machine::MEM(machine::TEXT_SEGMENT, 0x3F3F) = 0xAA;
    // Taken after the switch to text mode, so that switch cannot account for the increase checked
    // below.
    uint64_t generation = machine::video().generation;

    int driver = c.driver, mode = c.mode;
    graph::INITGRAPH(driver, mode, "");
    ASSERT_EQ(graph::GRAPHRESULT(), graph::GROK);
    EXPECT_EQ(driver, c.driver);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(graph::GETMAXX(), c.maxx);
    EXPECT_EQ(graph::GETMAXY(), c.maxy);
    EXPECT_EQ(graph::GETMAXCOLOR(), c.maxcolor);

    const machine::Video& v = machine::video();
    EXPECT_TRUE(v.graphics);
    EXPECT_NE(v.bios_mode, 3);
    EXPECT_GT(v.generation, generation);
    EXPECT_EQ(v.gfx.width, c.maxx + 1);
    EXPECT_EQ(v.gfx.height, c.maxy + 1);
    EXPECT_EQ(v.gfx.cga_layout, c.cga_layout);
    EXPECT_EQ(v.gfx.palette[0], 0u);
    if (c.cga_layout) {
      EXPECT_EQ(machine::MEM(machine::TEXT_SEGMENT, 0x1FFF), 0);
      EXPECT_EQ(machine::MEM(machine::TEXT_SEGMENT, 0x3F3F), 0);
    } else {
      // The size is checked before the zeros are counted. Otherwise an empty buffer would count as
      // fully cleared.
      ASSERT_EQ(v.gfx.pixels.size(), size_t(v.gfx.width) * v.gfx.height);
      EXPECT_EQ(std::count(v.gfx.pixels.begin(), v.gfx.pixels.end(), 0), std::ptrdiff_t(v.gfx.pixels.size()));
    }
    // The first colours past the background all show something.
    for (int colour = 1; colour <= std::min(c.maxcolor, 15); ++colour) EXPECT_NE(v.gfx.palette[colour], 0u);
    // A snapshot of the cleared screen has a palette of the mode's colours.
    EXPECT_EQ(host::render_screen().palette_size, c.maxcolor + 1);
  }
}

TEST_F(GraphModes, DefaultPalettes) {
  // `first` holds only the leading palette entries to compare; its length decides how many are
  // read, four for CGA mode 0 and two for mode 4.
  struct Case { int driver, mode; std::vector<uint32_t> first; };
  const std::vector<uint32_t> ega(machine::TEXT_PALETTE, machine::TEXT_PALETTE + 16);
  const Case cases[] = {
      {graph::VGA, 2, ega},
      {graph::EGA, 1, ega},
      {graph::IBM8514, 0, ega},
      {graph::CGA, 0, {0x000000, 0x55FF55, 0xFF5555, 0xFFFF55}},
      {graph::CGA, 1, {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF}},
      {graph::MCGA, 2, {0x000000, 0x00AA00, 0xAA0000, 0xAA5500}},
      {graph::ATT400, 3, {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA}},
      {graph::CGA, 4, {0x000000, 0xFFFFFF}},
      {graph::HERCMONO, 0, {0x000000, 0xFFFFFF}},
  };
  for (const Case& c : cases) {
    int driver = c.driver, mode = c.mode;
    graph::INITGRAPH(driver, mode, "");
    ASSERT_EQ(graph::GRAPHRESULT(), graph::GROK);
    const uint32_t* palette = machine::video().gfx.palette;
    EXPECT_EQ(std::vector<uint32_t>(palette, palette + c.first.size()), c.first)
        << "driver " << c.driver << " mode " << c.mode;
  }
  // 256 colours: a grey ramp follows the 16 EGA colours, ending in white.
  int driver = graph::IBM8514, mode = 0;
  // Entries 16 to 31 are the grey ramp, checked at both ends. Entry 32 is the first after it and
  // must be pure blue, which catches a ramp of the wrong length.
  graph::INITGRAPH(driver, mode, "");
  EXPECT_EQ(machine::video().gfx.palette[16], 0x000000u);
  EXPECT_EQ(machine::video().gfx.palette[31], 0xFFFFFFu);
  EXPECT_EQ(machine::video().gfx.palette[32], 0x0000FFu);
}

TEST_F(GraphModes, InvalidModeIsReportedOnce) {
  struct Case { int driver, mode; };
  // Valid modes differ per driver: EGAMONO is entered with mode 3 in the table above, and here
  // mode 0 must fail although VGA and EGA accept it.
  for (Case c : {Case{graph::VGA, 3}, Case{graph::EGAMONO, 0}, Case{graph::CGA, -1}, Case{graph::EGA, 2}}) {
    int driver = c.driver, mode = c.mode;
    graph::INITGRAPH(driver, mode, "");
    // On failure INITGRAPH overwrites the driver argument with the error code, so a caller can
    // test either the variable or GRAPHRESULT.
    EXPECT_EQ(driver, graph::GRINVALIDMODE);
    EXPECT_FALSE(machine::video().graphics);
    EXPECT_EQ(graph::GRAPHRESULT(), graph::GRINVALIDMODE);
    EXPECT_EQ(graph::GRAPHRESULT(), graph::GROK);  // reading the code resets it
  }
}

TEST_F(GraphModes, DetectionFollowsTheAdapter) {
  using machine::Adapter;
  struct Case { Adapter adapter; int driver, mode; };
  const Case cases[] = {
      {Adapter::vga, graph::VGA, 2},      {Adapter::ega, graph::EGA, 1},
      {Adapter::ega64, graph::EGA64, 1},  {Adapter::egamono, graph::EGAMONO, 3},
      {Adapter::cga, graph::CGA, 4},      {Adapter::mcga, graph::MCGA, 5},
      {Adapter::att400, graph::ATT400, 5}, {Adapter::ibm8514, graph::IBM8514, 0},
      {Adapter::herc, graph::HERCMONO, 0}, {Adapter::pc3270, graph::PC3270, 0},
  };
  for (const Case& c : cases) {
    machine::config().adapter = c.adapter;
    // Values that no case expects, so the test fails if DETECTGRAPH leaves either argument
    // unwritten.
    int driver = -99, mode = -99;
    graph::DETECTGRAPH(driver, mode);
    EXPECT_EQ(driver, c.driver);
    EXPECT_EQ(mode, c.mode);
    // INITGRAPH with DETECT detects first and then enters that mode.
    driver = graph::DETECT;
    // The mode passed along with DETECT must be replaced by the detected one: on the vga adapter 0
    // goes in and 2 comes out.
    mode = 0;
    graph::INITGRAPH(driver, mode, "");
    EXPECT_EQ(graph::GRAPHRESULT(), graph::GROK);
    EXPECT_EQ(driver, c.driver);
    EXPECT_EQ(mode, c.mode);
    EXPECT_TRUE(machine::video().graphics);
  }
}

TEST_F(GraphModes, BackToTextMode) {
  // Both ways out have to end in the same state, BIOS mode 3 with graphics off, so each runs after
  // a fresh INITGRAPH.
  for (void (*leave)() : {graph::RESTORECRTMODE, graph::CLOSEGRAPH}) {
    int driver = graph::VGA, mode = 2;
    graph::INITGRAPH(driver, mode, "");
    ASSERT_TRUE(machine::video().graphics);
    leave();
    EXPECT_FALSE(machine::video().graphics);
    EXPECT_EQ(machine::video().bios_mode, 3);
  }
  EXPECT_EQ(graph::REGISTERBGIDRIVER(nullptr), 0);
  EXPECT_EQ(graph::REGISTERBGIFONT(nullptr), 0);
}

}  // namespace
