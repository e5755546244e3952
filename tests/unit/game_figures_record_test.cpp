// What the figures write into the board model, beside the board and on it, and turning
// a piece with ROTATEPIECE.
#include <algorithm>

#include "game_figures_fixture.h"
#include "lasgraph/figures.h"

namespace figures_test {
namespace {

using RecordTest = Figures;

bool same_board(const DATATYPE& a, const DATATYPE& b) {
  for (int x = 0; x <= 7; ++x)
    for (int y = 0; y <= 7; ++y)
      if (a[x][y].PLAYER != b[x][y].PLAYER || a[x][y].PIECE != b[x][y].PIECE ||
          a[x][y].ROTATION != b[x][y].ROTATION)
        return false;
  return true;
}

// Every kind and facing writes owner, kind and facing into its own cell and no other;
// the queen keeps the ROTATION her square had.
TEST_F(RecordTest, AFigureOnTheBoardRecordsItsCellOnly) {
  for (const Figure& f : ALL_FIGURES) {
    SCOPED_TRACE(describe(f));
    for (auto& column : PIECEDATA)
      for (auto& cell : column) cell = {1, 4, 2};
    DATATYPE want = PIECEDATA;
    want[6][2] = {2, f.piece, f.piece == 5 ? uint8_t(2) : f.direction};
    draw_figure(f, 6, 2, PLAYER2COLOR, 2);
    EXPECT_TRUE(same_board(PIECEDATA, want));
  }
}

// The kill tally and the editor's trays draw in columns -2 and 9.
TEST_F(RecordTest, FiguresInColumnsMinusTwoAndNineDrawThereAndRecordNothing) {
  for (const Figure& f : ALL_FIGURES) {
    for (int16_t column : {-2, 9}) {
      for (int16_t row : {1, 7}) {
        SCOPED_TRACE(describe(f) << " column " << column << " row " << row);
        for (auto& column_cells : PIECEDATA)
          for (auto& cell : column_cells) cell = {0, 0, 0};
        PIECEDATA[0][row] = {1, 1, 3};
        PIECEDATA[7][row] = {2, 2, 1};
        const DATATYPE before = PIECEDATA;
        graph::CLEARDEVICE();
        draw_figure(f, column, row, PLAYER1COLOR, 1);
        EXPECT_TRUE(same_board(PIECEDATA, before));
        const Picture p = capture();
        const int left = square_left(column), top = square_top(row);
        int inside = 0, outside = 0;
        for (int y = 0; y < p.height; ++y)
          for (int x = 0; x < p.width; ++x) {
            if (p.at(x, y) == 0) continue;
            (x > left && x < left + BOXSIZE && y > top && y < top + BOXSIZE ? inside : outside)++;
          }
        EXPECT_GT(inside, 0);
        EXPECT_EQ(outside, 0);
      }
    }
  }
}

// Pawn clears EDIT and rook clears MUSIC unless SKIP was set; the others touch no flag.
TEST_F(RecordTest, OnlyPawnAndRookChangeAFlagAndOnlyWithSkipClear) {
  struct Case {
    Figure figure;
    bool skip, edit_after, music_after;
  } cases[] = {
      {{1, 1}, false, false, true}, {{1, 1}, true, true, true},
      {{2, 1}, false, true, false}, {{2, 1}, true, true, true},
      {{3, 1}, false, true, true},  {{4, 1}, false, true, true},
      {{5, 0}, false, true, true},  {{6, 1}, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.figure) << (c.skip ? " SKIP set" : " SKIP clear"));
    SKIP = c.skip;
    EDIT = true;
    MUSIC = true;
    draw_figure(c.figure, 2, 2, PLAYER1COLOR, 1);
    EXPECT_EQ(EDIT, c.edit_after);
    EXPECT_EQ(MUSIC, c.music_after);
    EXPECT_EQ(SKIP, c.skip);
  }
}

using RotateTest = Figures;

// One turn: clockwise for the four-way kinds, 1 <-> 2 for the knight, 0 for the queen.
// The square then shows what drawing the piece afresh in its new facing shows.
TEST_F(RotateTest, ATurnGivesTheNextFacingAndRedrawsThePiece) {
  struct Case {
    uint8_t piece, from, to;
  } cases[] = {
      {1, 1, 2}, {1, 2, 3}, {1, 3, 4}, {1, 4, 1}, {2, 1, 2}, {2, 4, 1}, {4, 2, 3}, {4, 4, 1},
      {6, 3, 4}, {6, 4, 1}, {3, 1, 2}, {3, 2, 1}, {5, 0, 0}, {5, 3, 0},
  };
  for (const Adapter& a : ADAPTERS) {
    enter(a.driver);
    for (const Case& c : cases) {
      for (uint8_t player = 1; player <= 2; ++player) {
        SCOPED_TRACE(::testing::Message() << a.name << " piece " << int(c.piece) << " from "
                                          << int(c.from) << " player " << int(player));
        const uint8_t colour = player == 1 ? PLAYER1COLOR : PLAYER2COLOR;
        graph::CLEARDEVICE();
        BUILDGRID();
        draw_figure({c.piece, c.to}, 5, 6, colour, player);
        const Picture fresh = capture();

        graph::CLEARDEVICE();
        BUILDGRID();
        PIECEDATA[5][6].ROTATION = c.from;  // what the queen's square had
        draw_figure({c.piece, c.from}, 5, 6, colour, player);
        PLAYERCOLOR = 0;
        ROTATEPIECE(5, 6);
        EXPECT_EQ(PIECEDATA[5][6].PIECE, c.piece);
        EXPECT_EQ(PIECEDATA[5][6].PLAYER, player);
        EXPECT_EQ(PIECEDATA[5][6].ROTATION, c.to);
        EXPECT_EQ(PLAYERCOLOR, colour);
        EXPECT_TRUE(capture() == fresh);
      }
    }
  }
}

TEST_F(RotateTest, TurningGoesRoundInFourStepsAndAKnightInTwo) {
  struct Case {
    uint8_t piece;
    int steps;
  } cases[] = {{1, 4}, {2, 4}, {4, 4}, {6, 4}, {3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "piece " << int(c.piece));
    draw_figure({c.piece, 1}, 1, 1, PLAYER2COLOR, 2);
    for (int i = 1; i < c.steps; ++i) {
      ROTATEPIECE(1, 1);
      EXPECT_NE(PIECEDATA[1][1].ROTATION, 1) << "after " << i << " turns";
    }
    ROTATEPIECE(1, 1);
    EXPECT_EQ(PIECEDATA[1][1].ROTATION, 1);
  }
}

TEST_F(RotateTest, AnEmptySquareChangesNothing) {
  BUILDGRID();
  DRAWKING(3, 3, 2, PLAYER1COLOR, 1);
  const Picture before = capture();
  const DATATYPE board = PIECEDATA;
  PLAYERCOLOR = 77;
  ROTATEPIECE(4, 3);
  EXPECT_TRUE(capture() == before);
  EXPECT_TRUE(same_board(PIECEDATA, board));
  EXPECT_EQ(PLAYERCOLOR, 77);
}

}  // namespace
}  // namespace figures_test
