// The destruction effect: 60 debris lines from the middle of the square, each with a tone
// of its colour, drawn twice in XOR mode so that the screen comes back as it was.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "laser_fixture.h"
#include "lasgraph/figures.h"
#include "lumjoust/destroypiece.h"
#include "pc/crt/random.h"

namespace {

using laser_test::capture;
using laser_test::divisor_of;
using laser_test::Picture;
using laser_test::Tones;

struct Debris {
  int x, y, c;
};

// The 60 records the effect draws when it seeds at this moment: X, Y and C of each record
// in turn, C = 1 + RANDOM(GETMAXCOLOR - 1).
std::vector<Debris> debris_seeded_now() {
  crt::RANDOMIZE();
  std::vector<Debris> deb(60);
  for (Debris& d : deb) {
    d.x = crt::RANDOM(graph::GETMAXX());
    d.y = crt::RANDOM(graph::GETMAXY());
    d.c = 1 + crt::RANDOM(graph::GETMAXCOLOR() - 1);
  }
  return deb;
}

// A few pieces around the grid, so that the lines cross figures of several colours.
void draw_some_board(uint8_t column, uint8_t row) {
  BUILDGRID();
  DRAWPAWN(column, row, 3, PLAYER1COLOR, 1);
  DRAWROOK(0, 0, 3, PLAYER1COLOR, 1);
  DRAWBISHOP(5, 4, 2, PLAYER2COLOR, 2);
  DRAWKING(7, 7, 4, PLAYER2COLOR, 2);
  DRAWQUEEN(3, 6, PLAYER2COLOR, 2);
}

class DestroyPiece : public laser_test::Board {};

TEST_F(DestroyPiece, LeavesTheScreenAsItWasTheCellEmptyAndTheSpeakerOff) {
  struct Case {
    int16_t driver, mode;
    uint8_t column, row;
    bool piece;  // a pawn stands there (a shot has usually emptied the cell already)
    bool soundon;
    int64_t elapsed_us;  // 120 tones of 5 ms, or no wait at all
  } cases[] = {
      {9, 2, 2, 1, true, true, 600000},  {9, 2, 7, 7, false, true, 600000},
      {9, 2, 2, 2, true, false, 0},      {3, 1, 4, 3, true, true, 600000},
      {1, 0, 6, 2, true, true, 600000},  {7, 0, 1, 5, true, true, 600000},
      {7, 0, 1, 5, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "driver " << c.driver << " square " << int(c.column)
                                      << "," << int(c.row) << " soundon " << c.soundon);
    enter(c.driver, c.mode);
    for (auto& column : PIECEDATA)
      for (auto& cell : column) cell = {0, 0, 0};
    draw_some_board(c.column, c.row);
    if (!c.piece) PIECEDATA[c.column][c.row] = {0, 0, 0};
    SOUNDON = c.soundon;
    const Picture before = capture();
    graph::SETCOLOR(1);
    graph::SETWRITEMODE(graph::XORPUT);
    const Tones tones;

    DESTROYPIECE(c.column, c.row);

    graph::SETWRITEMODE(graph::COPYPUT);
    EXPECT_TRUE(capture() == before);
    const CELLTYPE cell = PIECEDATA[c.column][c.row];
    EXPECT_EQ(cell.PLAYER + cell.PIECE + cell.ROTATION, 0);
    EXPECT_EQ(PIECEDATA[0][0].PIECE, 2) << "other cells are left alone";
    EXPECT_EQ(graph::GETCOLOR(), REFLECTORCOLOR);
    EXPECT_EQ(tones.elapsed_us(), c.elapsed_us);
    EXPECT_EQ(tones.at(tones.elapsed_us()), 0) << "the speaker is off afterwards";
    if (!c.soundon) {
      EXPECT_TRUE(tones.changes().empty());
    }
  }
}

TEST_F(DestroyPiece, EachLineSoundsItsColourTimesAHundredHertzForFiveMilliseconds) {
  struct Case {
    int16_t driver, mode;
    int lowest, highest;  // the colours that may occur
  } cases[] = {
      {9, 2, 1, 14},  // 16 colours: never 0, never 15
      {1, 0, 1, 2},   // 4 colours
      {7, 0, 1, 1},   // 2 colours: the bound is 0, every line colour 1 at 100 Hz
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "driver " << c.driver);
    enter(c.driver, c.mode);
    graph::SETWRITEMODE(graph::XORPUT);
    const std::vector<Debris> deb = debris_seeded_now();  // no time passes before the call
    const Tones tones;

    DESTROYPIECE(3, 3);

    std::set<int> colours;
    for (int k = 0; k < 120; ++k) {
      const Debris& d = deb[size_t(k % 60)];  // the second pass repeats the first
      SCOPED_TRACE(::testing::Message() << "tone " << k);
      ASSERT_GE(d.c, c.lowest);
      ASSERT_LE(d.c, c.highest);
      colours.insert(d.c);
      EXPECT_EQ(tones.at(k * 5000), divisor_of(d.c * 100));
      EXPECT_EQ(tones.at(k * 5000 + 4999), divisor_of(d.c * 100));
    }
    EXPECT_EQ(tones.at(600000), 0);
    // Each tone is left on for the next to replace: no silence until the last one ends.
    const std::vector<machine::SpeakerChange> made = tones.changes();
    ASSERT_FALSE(made.empty());
    for (size_t k = 0; k + 1 < made.size(); ++k) EXPECT_NE(made[k].divisor, 0) << "change " << k;
    EXPECT_EQ(made.back().time_us - made.front().time_us, 600000);
    // Random draws: 60 of them cover most of the range (every colour is not certain).
    const int range = c.highest - c.lowest + 1;
    EXPECT_GE(int(colours.size()), (range + 1) / 2) << "60 draws show a spread of colours";
  }
}

TEST_F(DestroyPiece, DrawsEachLineFromTheMiddleOfTheSquareInItsColour) {
  // In copy mode the second pass cannot take the lines off, so they show where they went.
  struct Case {
    uint8_t column, row;
    int cx, cy;  // 128 + 48 column + 23.5 and 20 + 48 row + 23.5, truncated
  } cases[] = {{0, 0, 151, 43}, {3, 5, 295, 283}, {7, 7, 487, 379}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "square " << int(c.column) << "," << int(c.row));
    graph::CLEARDEVICE();
    const std::vector<Debris> deb = debris_seeded_now();
    graph::SETWRITEMODE(graph::COPYPUT);
    DESTROYPIECE(c.column, c.row);
    const Picture got = capture();

    graph::CLEARDEVICE();
    for (const Debris& d : deb) {
      graph::SETCOLOR(d.c);
      graph::LINE(c.cx, c.cy, d.x, d.y);
    }
    EXPECT_TRUE(got == capture());
    EXPECT_NE(got.at(c.cx, c.cy), 0);
  }
}

}  // namespace
