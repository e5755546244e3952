// Boards that hold more than the boxes can give, as only a hand-made saved game has them:
// ten pawns and two kings for player 1, or a tally of kings. No box count goes below 0 or
// wraps around, nothing is drawn outside the panels, and the extra pieces can be moved and
// erased like any other.
#include "editor_fixture.h"

namespace editor_test {
namespace {

// The initial position and a ninth pawn for player 1: box 2 has no pawn and no king left.
void FULL() {
  place_initial_position();
  DRAWPAWN(0, 3, 3, PLAYER1COLOR, 1);
}

// And beyond that a tenth pawn and a second king for player 1.
void OVERFULL() {
  FULL();
  DRAWPAWN(1, 3, 3, PLAYER1COLOR, 1);
  DRAWKING(2, 3, 4, PLAYER1COLOR, 1);
}

using Surplus = Editor;

TEST_F(Surplus, AFullBoxShowsNoneAndNothingIsDrawnBesideTheExtraPieces) {
  for (int16_t driver : {9, 3, 1}) {
    SCOPED_TRACE(::testing::Message() << "driver " << driver);
    start(driver, true, OVERFULL);
    ASSERT_TRUE(edit({"=", "AltQ"}));  // both kings there: no message, the editor ends
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].boxes, (Counts{1, 7, 7, 7, 8, 0, 0, 7, 7, 7, 8, 0}));

    // The editor screen of the full board differs only inside the squares of the two
    // pieces beyond it.
    INITGRAPHICS(GD, GM);
    FULL();
    KILLS[1][6] = KILLS[2][6] = 0;
    EDIT = true;
    SKIP = false;
    DOEDITBOARD();
    FILLPLAYERBOX();
    DRAWPOINTER(3, 3, REFLECTORCOLOR);
    const std::vector<int> plain = picture();
    const int width = graph::GETMAXX() + 1;
    int inside = 0, outside = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
      if (plain[i] == looks[0].shown[i]) continue;
      const int x = int(i) % width, y = int(i) / width;
      const int column = (x - GRIDSTARTX) / (BOXSIZE + 1), row = (y - GRIDSTARTY) / (BOXSIZE + 1);
      const bool in_square = x > GRIDSTARTX && y > GRIDSTARTY && row == 3 && (column == 1 || column == 2) &&
                             (x - GRIDSTARTX) % (BOXSIZE + 1) != 0 &&
                             (y - GRIDSTARTY) % (BOXSIZE + 1) != 0;
      ++(in_square ? inside : outside);
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0) << "pixels drawn beside the extra pieces";
    expect_looks_as_fresh();
  }
}

TEST_F(Surplus, ExtraPiecesAreMovedAndErasedAndTheBoxFillsOnlyBeyondThem) {
  start(9, true, OVERFULL);
  ASSERT_TRUE(edit({
      "Left*4", "Up*2", "a", "Right", "Down*2", "@0,3", "a", "=",     // erase a pawn
      "Right", "a", "Down", "a", "a", "=",                              // move the other
      "Left*2", "Up*3", "@-2,1", "a", "Right*2", "Down*3", "@1,4", "a", "=",  // erase it
      "Left*2", "Up*3", "a", "Right*3", "Down*2", "@2,3", "a", "=",     // erase the extra king
      "AltQ",                                                           // and leave
  }));
  ASSERT_EQ(looks.size(), 4u);
  const int PAWNS = 6, KING = 11;  // box 2's pawn and king counts
  EXPECT_EQ(looks[0].boxes[PAWNS], 0);
  EXPECT_EQ(looks[1].boxes[PAWNS], 0);
  EXPECT_EQ(looks[1].board[1][4], (CELLTYPE{1, 1, 3}));
  EXPECT_EQ(looks[2].boxes[PAWNS], 1);
  EXPECT_EQ(looks[3].boxes[KING], 0);
  for (const auto& [x, y] : {std::pair{0, 3}, {1, 3}, {1, 4}, {2, 3}})
    EXPECT_EQ(PIECEDATA[x][y], EMPTY) << x << "," << y;
  EXPECT_EQ(PIECEDATA[4][0], (CELLTYPE{1, 6, 4}));
  expect_looks_as_fresh();
}

TEST_F(Surplus, ATallyOfKingsGivesEachBoxOneKingStill) {
  start(9);
  KILLS[1][6] = 3;  // a tally that a hand-made saved game may bring along
  KILLS[2][6] = 9;
  ASSERT_TRUE(edit({"=", "Up*3", "Right", "a", "Left*5", "a", "=", "Right*4", "Down*6",
                    "a", "Left", "Up*6", "a", "a", "=", "AltQ"}));
  ASSERT_EQ(looks.size(), 3u);
  EXPECT_EQ(looks[0].boxes, ENTRY);
  EXPECT_EQ(looks[1].boxes[11], 1);  // player 1's king taken off: one in the box
  EXPECT_EQ(looks[2].boxes[11], 0);  // and put back on (7, 1): both kings, the editor ends
  EXPECT_EQ(PIECEDATA[7][1], (CELLTYPE{1, 6, 4}));
}

}  // namespace
}  // namespace editor_test
