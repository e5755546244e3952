// The play menu's way out: back in graphics mode, the board redrawn from the shared state,
// except when the board editor called it (DIP) or Edit was chosen, since the editor draws
// its own screen then.
#include <gtest/gtest.h>

#include "../common/initial_position.h"

#include <vector>

#include "lasgraph/graphics.h"
#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "lumjoust/lumjoust.h"
#include "lummenu/playmenu.h"
#include "machine_fixture.h"
#include "pc/graph/graph.h"
#include "pc/graph/pixels.h"
#include "pc/machine/bios/keyboard.h"
#include "pc/machine/devices/video.h"

namespace {

int lit_pixels() {
  int n = 0;
  for (int y = 0; y <= graph::GETMAXY(); ++y)
    for (int x = 0; x <= graph::GETMAXX(); ++x) n += graph::pixel_at(x, y) != 0;
  return n;
}

struct PlayMenu : ::testing::Test {
  void SetUp() override {
    machine_test::install_host([](bool) { FAIL() << "the menu waited for a key"; });
  }
  // A game screen with the initial position, nothing asked for yet: the game from its
  // program-start state, whatever the case before asked for.
  static void fresh_board() {
    GAMEPOWERON();
    machine::key_clear();
    GD = 9;
    GM = 2;
    INITGRAPHICS(GD, GM);
    BUILDGRID();
    place_initial_position();
    CURRENTPLAYER = 1;
    DRAWCONTROLPANEL();
    SOUNDON = false;  // no tones to wait for
  }
  void TearDown() override { graph::RESTORECRTMODE(); }
};

TEST_F(PlayMenu, RedrawsTheBoardUnlessTheEditorTakesOver) {
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;
    bool dip;
    bool redrawn;
  };
  const Case cases[] = {
      {"Esc", {0x011B}, false, true},
      {"Esc, called by the editor", {0x011B}, true, false},
      {"Alt+E", {0x1200}, false, false},
      {"Enter on Edit", {0x5000, 0x5000, 0x5000, 0x1C0D}, false, false},
      {"Alt+S", {0x1F00}, false, true},
      {"Alt+S, called by the editor", {0x1F00}, true, false},
  };
  for (const Case& c : cases) {
    fresh_board();
    DIP = c.dip;
    for (uint16_t word : c.keys) machine::key_push(word);
    SHOWMENU();
    EXPECT_TRUE(machine::video().graphics) << c.what;
    EXPECT_EQ(lit_pixels() > 0, c.redrawn) << c.what;
    EXPECT_FALSE(machine::key_waiting()) << c.what;
  }
}

}  // namespace
