// The board model: the initial position, emptying a square, and what the figure routines
// record in the board and in the flags.
#include <gtest/gtest.h>

#include "../common/initial_position.h"

#include <cstdint>

#include "lasgraph/figures.h"
#include "lasgraph/state.h"
#include "lumjoust/initboard.h"

namespace {

struct Placement {
  int16_t x, y;
  uint8_t piece, rotation, player;
};

// The initial position, square by square (kinds: 1 pawn, 2 rook, 3 knight, 4 bishop,
// 5 queen, 6 king; facings 1 up, 2 right, 3 down, 4 left).
constexpr Placement INITIAL[] = {
    {0, 0, 2, 3, 1}, {1, 0, 3, 1, 1}, {2, 0, 4, 2, 1}, {3, 0, 5, 0, 1},
    {4, 0, 6, 4, 1}, {5, 0, 4, 4, 1}, {6, 0, 3, 1, 1}, {7, 0, 2, 4, 1},
    {0, 1, 1, 3, 1}, {1, 1, 1, 3, 1}, {2, 1, 1, 3, 1}, {3, 1, 1, 3, 1},
    {4, 1, 1, 3, 1}, {5, 1, 1, 3, 1}, {6, 1, 1, 3, 1}, {7, 1, 1, 3, 1},
    {0, 6, 1, 1, 2}, {1, 6, 1, 1, 2}, {2, 6, 1, 1, 2}, {3, 6, 1, 1, 2},
    {4, 6, 1, 1, 2}, {5, 6, 1, 1, 2}, {6, 6, 1, 1, 2}, {7, 6, 1, 1, 2},
    {0, 7, 2, 2, 2}, {1, 7, 3, 1, 2}, {2, 7, 4, 2, 2}, {3, 7, 5, 0, 2},
    {4, 7, 6, 4, 2}, {5, 7, 4, 4, 2}, {6, 7, 3, 1, 2}, {7, 7, 2, 1, 2},
};

void clear_board() {
  for (int16_t x = 0; x <= 7; x++)
    for (int16_t y = 0; y <= 7; y++) CLEARPIECEDATA(x, y);
}

struct Board : ::testing::Test {
  // Junk in every square: what clears the board has to take all of it away.
  void SetUp() override {
    for (auto& column : PIECEDATA)
      for (auto& cell : column) cell = {7, 7, 7};
  }
};

TEST_F(Board, TheInitialPositionHoldsExactlyTheThirtyTwoPieces) {
  place_initial_position();
  bool placed[8][8] = {};
  for (const Placement& p : INITIAL) {
    SCOPED_TRACE(::testing::Message() << "square (" << p.x << ", " << p.y << ")");
    const CELLTYPE& cell = PIECEDATA[p.x][p.y];
    EXPECT_EQ(cell.PIECE, p.piece);
    EXPECT_EQ(cell.ROTATION, p.rotation);
    EXPECT_EQ(cell.PLAYER, p.player);
    placed[p.x][p.y] = true;
  }
  for (int x = 0; x <= 7; x++)
    for (int y = 0; y <= 7; y++) {
      if (placed[x][y]) continue;
      const CELLTYPE& cell = PIECEDATA[x][y];
      EXPECT_EQ(cell.PLAYER | cell.PIECE | cell.ROTATION, 0) << "square (" << x << ", " << y << ")";
    }
}

TEST_F(Board, ClearingASquareEmptiesAllThreeFieldsAndNoOther) {
  place_initial_position();
  CLEARPIECEDATA(4, 7);
  EXPECT_EQ(PIECEDATA[4][7].PLAYER, 0);
  EXPECT_EQ(PIECEDATA[4][7].PIECE, 0);
  EXPECT_EQ(PIECEDATA[4][7].ROTATION, 0);
  // The board is indexed [column][row]: (3, 7) is player 2's queen.
  EXPECT_EQ(PIECEDATA[3][7].PIECE, 5);
  EXPECT_EQ(PIECEDATA[5][7].PIECE, 4);
  EXPECT_EQ(PIECEDATA[4][6].PIECE, 1);
}

TEST_F(Board, TheQueenKeepsTheFacingHerSquareHad) {
  PIECEDATA[2][3] = {1, 1, 3};
  DRAWQUEEN(2, 3, PLAYER2COLOR, 2);
  EXPECT_EQ(PIECEDATA[2][3].PIECE, 5);
  EXPECT_EQ(PIECEDATA[2][3].PLAYER, 2);
  EXPECT_EQ(PIECEDATA[2][3].ROTATION, 3);
}

TEST_F(Board, FiguresBesideTheBoardRecordNothing) {
  clear_board();
  DRAWKING(-2, 3, 1, PLAYER1COLOR, 1);
  DRAWPAWN(9, 0, 1, PLAYER1COLOR, 1);
  DRAWROOK(3, 8, 1, PLAYER1COLOR, 1);
  DRAWKNIGHT(-1, -1, 1, PLAYER1COLOR, 1);
  for (int x = 0; x <= 7; x++)
    for (int y = 0; y <= 7; y++) EXPECT_EQ(PIECEDATA[x][y].PIECE, 0);
}

// Setting up a board with SKIP clear switches the music off (rook) and leaves the editor
// (pawn); a redraw after a menu key (SKIP set) keeps both flags.
TEST_F(Board, PawnAndRookClearTheirFlagOnlyWhenSkipIsClear) {
  struct Case {
    bool skip;
    bool edit_after_pawn, music_after_rook;
  } cases[] = {{false, false, false}, {true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skip ? "SKIP set" : "SKIP clear");
    SKIP = c.skip;
    EDIT = true;
    MUSIC = true;
    DRAWPAWN(0, 0, 1, PLAYER1COLOR, 1);
    EXPECT_EQ(EDIT, c.edit_after_pawn);
    EXPECT_TRUE(MUSIC);
    DRAWROOK(1, 0, 1, PLAYER1COLOR, 1);
    EXPECT_EQ(MUSIC, c.music_after_rook);
    EXPECT_EQ(EDIT, c.edit_after_pawn);
  }
}

TEST_F(Board, TheKillTallyIsIndexedByPlayerAndKindFromOne) {
  for (int p = 1; p <= 2; p++)
    for (int k = 1; k <= 6; k++) KILLS[p][k] = uint8_t(10 * p + k);
  // Laid out without gaps, player 1's six slots first, as a saved game stores them.
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&KILLS);
  EXPECT_EQ(bytes[0], 11);
  EXPECT_EQ(bytes[5], 16);
  EXPECT_EQ(bytes[6], 21);
  EXPECT_EQ(bytes[11], 26);
}

}  // namespace
