// The control panel under the board on each adapter group: four 3-D buttons in the colour
// of the player to move with their labels, "Quit!" in the board editor, black letters for
// player 2 on the 4-colour screens; and the erased Rotate and Undo buttons.
#include <gtest/gtest.h>

#include <vector>

#include "game_screen_fixture.h"
#include "lasgraph/graphics.h"
#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "pc/graph/graph.h"
#include "pc/graph/pixels.h"

namespace {

using game_screen_test::picture;

struct Button {
  int x1, y1, x2, y2, label_x, label_y;
};

// One adapter group, given in absolute screen coordinates. edit_label takes the place of the
// fourth label only; the other three stay the same in the editor.
struct Group {
  int16_t driver;
  Button buttons[4];
  const char* labels[4];
  const char* edit_label;
};

// The label points are listed, not computed from the boxes: for driver 3 "Fire!" is centred on x
// 427, though its box from 395 to 455 has its middle at 425.
const Group GROUPS[] = {
    {1,
     {{88, 177, 108, 197, 98, 187},
      {128, 177, 148, 197, 138, 187},
      {168, 177, 188, 197, 178, 187},
      {208, 177, 228, 197, 218, 187}},
     {"A", "R", "U", "F"},
     "Q"},
    {3,
     {{180, 307, 240, 327, 210, 317},
      {255, 307, 315, 327, 285, 317},
      {330, 307, 380, 327, 355, 317},
      {395, 307, 455, 327, 427, 317}},
     {"Accept", "Rotate", "Undo", "Fire!"},
     "Quit!"},
    {9,
     {{180, 427, 240, 447, 210, 437},
      {255, 427, 315, 447, 285, 437},
      {330, 427, 380, 447, 355, 437},
      {395, 427, 460, 447, 427, 437}},
     {"Accept", "Rotate", "Undo", "Fire!"},
     "Quit!"},
};

// The panel drawn straight with the kernel on an empty screen.
void draw_expected_panel(const Group& g, uint8_t player, bool edit) {
  graph::CLEARDEVICE();
  graph::SETCOLOR(15);
  graph::SETFILLSTYLE(graph::SOLIDFILL, player == 1 ? PLAYER1COLOR : PLAYER2COLOR);
  for (const Button& b : g.buttons) graph::BAR3D(b.x1, b.y1, b.x2, b.y2, 5, true);
  graph::SETTEXTSTYLE(graph::DEFAULTFONT, graph::HORIZDIR, 1);
  graph::SETTEXTJUSTIFY(graph::CENTERTEXT, graph::CENTERTEXT);
  // Changed only after the bars are drawn, so the outlines keep the first colour and just the
  // letters turn black.
  if (g.driver == 1 && player == 2) graph::SETCOLOR(0);
  for (int i = 0; i < 4; ++i) {
    const char* label = i == 3 && edit ? g.edit_label : g.labels[i];
    graph::OUTTEXTXY(g.buttons[i].label_x, g.buttons[i].label_y, label);
  }
}

// Leaves the screen empty again, so whatever the caller draws next is compared on its own. The
// player colours it uses come from INITGRAPHICS, so enter() has to run first.
std::vector<int> expected_panel(const Group& g, uint8_t player, bool edit) {
  draw_expected_panel(g, player, edit);
  std::vector<int> p = picture();
  graph::CLEARDEVICE();
  return p;
}

struct ControlPanel : ::testing::Test {
  void TearDown() override { graph::RESTORECRTMODE(); }
  static void enter(int16_t driver) {
    GD = driver;
    INITGRAPHICS(GD, GM);
  }
};

TEST_F(ControlPanel, FourButtonsInThePlayersColourWithTheirLabels) {
  for (const Group& g : GROUPS) {
    for (uint8_t player : {1, 2}) {
      for (bool edit : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "driver " << g.driver << " player " << int(player)
                                          << " EDIT " << edit);
        enter(g.driver);
        // Built before DRAWCONTROLPANEL, because building it wipes the screen.
        const std::vector<int> want = expected_panel(g, player, edit);
        CURRENTPLAYER = player;
        EDIT = edit;
        DRAWCONTROLPANEL();
        EXPECT_EQ(picture(), want);
      }
    }
  }
}

// Buttons count from 1 here and from 0 in the table: number 2 is buttons[1], Rotate, and number 3
// is buttons[2], Undo.
TEST_F(ControlPanel, ErasingRotateOrUndoLeavesAnEmptyOutlinedButton) {
  for (const Group& g : GROUPS) {
    for (int number : {2, 3}) {
      SCOPED_TRACE(::testing::Message() << "driver " << g.driver << " button " << number);
      enter(g.driver);
      // The panel with that button drawn again in black.
      draw_expected_panel(g, 1, false);
      // Fill 0 with colour 15 blanks the face and its label but keeps the 3-D outline.
      graph::SETFILLSTYLE(graph::SOLIDFILL, 0);
      graph::SETCOLOR(15);
      const Button& b = g.buttons[number - 1];
      graph::BAR3D(b.x1, b.y1, b.x2, b.y2, 5, true);
      const std::vector<int> want = picture();

      graph::CLEARDEVICE();
      CURRENTPLAYER = 1;
      DRAWCONTROLPANEL();
      if (number == 2) ERASEROTATEBUTTON();
      if (number == 3) ERASEUNDOBUTTON();
      const std::vector<int> got = picture();
      EXPECT_EQ(got, want);
      // Nothing of the label is left inside the face.
      for (int y = b.y1 + 1; y < b.y2; ++y)
        for (int x = b.x1 + 1; x < b.x2; ++x)
          EXPECT_EQ(graph::pixel_at(x, y), 0) << x << "," << y;
    }
  }
}

}  // namespace
