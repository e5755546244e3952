// The full redraw: after the screen is lost, DOBOARD rebuilds from the shared state the
// very picture that the game had drawn piece by piece, puts the cursor on (3, 3) and
// leaves the beeper switch as it found it.
#include <gtest/gtest.h>

#include "../common/initial_position.h"

#include <cstring>
#include <vector>

#include "game_screen_fixture.h"
#include "lasgraph/figures.h"
#include "lasgraph/graphics.h"
#include "lasgraph/input.h"
#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "lumjoust/initboard.h"
#include "machine_fixture.h"
#include "mouselib/mouselib.h"
#include "pc/graph/graph.h"
#include "pc/machine/bios/mouse_driver.h"

namespace {

using game_screen_test::picture;

int lit(const std::vector<int>& p) {
  int n = 0;
  for (int c : p) n += c != 0;
  return n;
}

struct Redraw : ::testing::Test {
  void SetUp() override {
    machine_test::install_host([](bool) { ADD_FAILURE() << "waited for input"; });
    machine_test::plug_in_mouse();
    PLAYER1NAME = "Ada";
    PLAYER2NAME = "Grace";
  }
  void TearDown() override { graph::RESTORECRTMODE(); }

  // What a game shows after INITBOARD, a few turns and the erased Undo button of the next
  // pass: the initial position less player 2's pawn on (3, 6) and player 1's rook on
  // (7, 0), player 1's bishop turned, the kills counted, player 2 to move.
  static void play_a_little(int16_t driver) {
    GD = driver;
    INITGRAPHICS(GD, GM);
    uint8_t buttons = 0;
    INITMOUSE(MSUCCESS, buttons);
    // The tally empty, as INITBOARD leaves it (an earlier row has counted kills).
    for (int p = 1; p <= 2; ++p)
      for (int k = 1; k <= 6; ++k) KILLS[p][k] = 0;
    BUILDGRID();
    place_initial_position();
    CURRENTPLAYER = 1;
    DRAWCONTROLPANEL();
    DRAWPLAYERSINFO();
    DRAWCREDITS();

    CLEARPIECEDATA(3, 6);
    ERASEGRID(3, 6, 0);
    UPDATEKILLS(1, 1, false, false);
    CLEARPIECEDATA(7, 0);
    ERASEGRID(7, 0, 0);
    UPDATEKILLS(2, 2, false, false);
    UPDATEKILLS(1, 1, false, false);
    ERASEGRID(2, 0, 0);
    DRAWBISHOP(2, 0, 3, PLAYER1COLOR, 1);
    CURRENTPLAYER = 2;
    DRAWCONTROLPANEL();
    ERASEUNDOBUTTON();
  }
};

TEST_F(Redraw, TheSamePictureComesBackOnEveryAdapterGroup) {
  for (int16_t driver : {9, 3, 1}) {
    SCOPED_TRACE(::testing::Message() << "driver " << driver);
    play_a_little(driver);
    const std::vector<int> before = picture();
    const DATATYPE board = PIECEDATA;
    const KILLSTYPE kills = KILLS;

    INITGRAPHICS(GD, GM);  // the screen is lost, as after a text screen
    ASSERT_EQ(lit(picture()), 0);
    DIP = true;
    DOBOARD();

    EXPECT_EQ(picture(), before);
    EXPECT_EQ(std::memcmp(&board, &PIECEDATA, sizeof board), 0);
    EXPECT_EQ(std::memcmp(&kills, &KILLS, sizeof kills), 0);
    EXPECT_TRUE(MSUCCESS);
    EXPECT_TRUE(machine::mouse_pointer().shown);
  }
}

TEST_F(Redraw, TheCursorGoesHomeAndTheBeeperStaysAsItWas) {
  for (bool soundon : {true, false}) {
    SCOPED_TRACE(soundon ? "beeper on" : "beeper off");
    play_a_little(9);
    SOUNDON = soundon;
    POINTER = {6, 1};
    EDIT = true;
    DIP = true;
    DOBOARD();
    EXPECT_EQ(SOUNDON, soundon);
    EXPECT_EQ(POINTER.X, 3);
    EXPECT_EQ(POINTER.Y, 3);
    EXPECT_FALSE(EDIT);  // a redraw after a menu action leaves the editor
  }
}

}  // namespace
