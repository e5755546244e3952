// The rules of the laser, one square at a time: every cell of the outcome table for
// pawns, rooks, knights and bishops, the empty square, the queen and the king; where the
// beam's last point goes at a mirror; the bishop's visit limit and the full table. Also
// the directions and square geometry the rules rest on.
#include <gtest/gtest.h>

#include <cstdint>

#include "laser_fixture.h"
#include "lasgraph/state.h"
#include "lumjoust/beamrules.h"
#include "lumjoust/beamtable.h"

namespace {

using laser_test::EPS;
using laser_test::expect_point;

// The square every case takes place in, on the VGA layout.
constexpr int16_t COLUMN = 3, ROW = 4;
constexpr long double B = 47, HALF = B / 2, FROMTOP = B * 8 / 23;
constexpr long double XS = 128 + COLUMN * 47 + COLUMN;  // 272
constexpr long double YS = 20 + ROW * 47 + ROW;         // 212

enum Outcome { PASS, DESTROYED, REFLECT, TURN, SPLIT };

struct Case {
  uint8_t piece, facing, olddir;
  Outcome outcome;
  uint8_t dir;     // direction of the arriving beam afterwards
  uint8_t newdir;  // direction of the beam a split adds
};

// The outcome table row by row (piece, OLDDIR), its columns PIECEDIR 1..4.
constexpr Case OUTCOMES[] = {
    // pawn
    {1, 1, 1, DESTROYED, 1, 0}, {1, 2, 1, DESTROYED, 1, 0}, {1, 3, 1, REFLECT, 3, 0}, {1, 4, 1, DESTROYED, 1, 0},
    {1, 1, 2, DESTROYED, 2, 0}, {1, 2, 2, DESTROYED, 2, 0}, {1, 3, 2, DESTROYED, 2, 0}, {1, 4, 2, REFLECT, 4, 0},
    {1, 1, 3, REFLECT, 1, 0}, {1, 2, 3, DESTROYED, 3, 0}, {1, 3, 3, DESTROYED, 3, 0}, {1, 4, 3, DESTROYED, 3, 0},
    {1, 1, 4, DESTROYED, 4, 0}, {1, 2, 4, REFLECT, 2, 0}, {1, 3, 4, DESTROYED, 4, 0}, {1, 4, 4, DESTROYED, 4, 0},
    // rook
    {2, 1, 1, DESTROYED, 1, 0}, {2, 2, 1, DESTROYED, 1, 0}, {2, 3, 1, TURN, 2, 0}, {2, 4, 1, TURN, 4, 0},
    {2, 1, 2, TURN, 1, 0}, {2, 2, 2, DESTROYED, 2, 0}, {2, 3, 2, DESTROYED, 2, 0}, {2, 4, 2, TURN, 3, 0},
    {2, 1, 3, TURN, 4, 0}, {2, 2, 3, TURN, 2, 0}, {2, 3, 3, DESTROYED, 3, 0}, {2, 4, 3, DESTROYED, 3, 0},
    {2, 1, 4, DESTROYED, 4, 0}, {2, 2, 4, TURN, 1, 0}, {2, 3, 4, TURN, 3, 0}, {2, 4, 4, DESTROYED, 4, 0},
    // knight
    {3, 1, 1, DESTROYED, 1, 0}, {3, 2, 1, PASS, 1, 0}, {3, 3, 1, PASS, 1, 0}, {3, 4, 1, PASS, 1, 0},
    {3, 1, 2, PASS, 2, 0}, {3, 2, 2, DESTROYED, 2, 0}, {3, 3, 2, PASS, 2, 0}, {3, 4, 2, PASS, 2, 0},
    {3, 1, 3, DESTROYED, 3, 0}, {3, 2, 3, PASS, 3, 0}, {3, 3, 3, PASS, 3, 0}, {3, 4, 3, PASS, 3, 0},
    {3, 1, 4, PASS, 4, 0}, {3, 2, 4, DESTROYED, 4, 0}, {3, 3, 4, PASS, 4, 0}, {3, 4, 4, PASS, 4, 0},
    // bishop
    {4, 1, 1, DESTROYED, 1, 0}, {4, 2, 1, SPLIT, 1, 2}, {4, 3, 1, SPLIT, 4, 2}, {4, 4, 1, SPLIT, 1, 4},
    {4, 1, 2, SPLIT, 2, 1}, {4, 2, 2, DESTROYED, 2, 0}, {4, 3, 2, SPLIT, 2, 3}, {4, 4, 2, SPLIT, 1, 3},
    {4, 1, 3, SPLIT, 4, 2}, {4, 2, 3, SPLIT, 3, 2}, {4, 3, 3, DESTROYED, 3, 0}, {4, 4, 3, SPLIT, 3, 4},
    {4, 1, 4, SPLIT, 4, 1}, {4, 2, 4, SPLIT, 1, 3}, {4, 3, 4, SPLIT, 4, 3}, {4, 4, 4, DESTROYED, 4, 0},
    // the empty square and the queen let every beam pass, whatever the ROTATION byte holds
    {0, 0, 1, PASS, 1, 0}, {0, 0, 2, PASS, 2, 0}, {0, 0, 3, PASS, 3, 0}, {0, 0, 4, PASS, 4, 0},
    {5, 0, 1, PASS, 1, 0}, {5, 0, 2, PASS, 2, 0}, {5, 0, 3, PASS, 3, 0}, {5, 0, 4, PASS, 4, 0},
    {5, 1, 3, PASS, 3, 0}, {5, 2, 4, PASS, 4, 0}, {5, 3, 1, PASS, 1, 0}, {5, 4, 2, PASS, 2, 0},
    // a king, of either player, is destroyed by every beam, even without a facing
    {6, 1, 1, DESTROYED, 1, 0}, {6, 3, 1, DESTROYED, 1, 0}, {6, 2, 2, DESTROYED, 2, 0},
    {6, 4, 2, DESTROYED, 2, 0}, {6, 1, 3, DESTROYED, 3, 0}, {6, 3, 3, DESTROYED, 3, 0},
    {6, 2, 4, DESTROYED, 4, 0}, {6, 4, 4, DESTROYED, 4, 0}, {6, 0, 1, DESTROYED, 1, 0},
    // a facing outside 1..4 lets the beam pass for every kind of the table
    {1, 0, 1, PASS, 1, 0}, {2, 0, 2, PASS, 2, 0}, {3, 0, 3, PASS, 3, 0}, {4, 0, 4, PASS, 4, 0},
    {1, 5, 3, PASS, 3, 0}, {2, 9, 1, PASS, 1, 0}, {4, 7, 2, PASS, 2, 0},
};

// What the rules find: beam 1 has just entered (COLUMN, ROW) going OLDDIR, its last point
// (point 2) at values no rule would write, so that unchanged coordinates show.
constexpr LASERPOINT FAR_EDGE = {1001, 1002, 1003, 1004};
constexpr LASERPOINT START = {501, 502, 503, 504};

class Rules : public ::testing::Test {
 protected:
  void SetUp() override {
    GRIDSTARTX = 128;
    GRIDSTARTY = 20;
    BOXSIZE = 47;
  }
  // Beam 1, the only one of a cleared table, has just entered the square going OLDDIR.
  void enter(uint8_t olddir) {
    CLEARBEAMTABLE(table);
    table.LASERS = 1;
    table.I[1] = COLUMN;
    table.J[1] = ROW;
    table.DIR[1] = olddir;
    table.OLDDIR[1] = olddir;
    table.T[1] = 2;
    table.LASER[1][1] = START;
    table.LASER[1][2] = FAR_EDGE;
  }
  // Applies the rules; returns QUITLASER.
  bool hit(uint8_t piece, uint8_t facing) {
    bool quit = false;
    PIECERULES(table, 1, piece, facing, quit);
    return quit;
  }
  const LASERPOINT& last() const { return table.LASER[1][2]; }

  BEAMTABLE table;
};

::testing::Message describe(uint8_t piece, uint8_t facing, uint8_t olddir) {
  return ::testing::Message() << "piece " << int(piece) << " facing " << int(facing) << " beam "
                              << int(olddir);
}

TEST_F(Rules, OutcomeOfEveryPieceFacingAndBeamDirection) {
  for (const Case& c : OUTCOMES) {
    SCOPED_TRACE(describe(c.piece, c.facing, c.olddir));
    enter(c.olddir);
    EXPECT_FALSE(hit(c.piece, c.facing));
    EXPECT_EQ(table.DESTROY[1], c.outcome == DESTROYED);
    EXPECT_EQ(table.DIR[1], c.dir);
    EXPECT_EQ(table.LASERS, c.outcome == SPLIT ? 2 : 1);
    EXPECT_EQ(table.TTIMES[COLUMN][ROW].TIMES, c.outcome == SPLIT ? 1 : 0);
    EXPECT_FALSE(table.SKIP);
    if (c.outcome == SPLIT) {
      EXPECT_EQ(table.DIR[2], c.newdir);
      EXPECT_EQ(table.I[2], COLUMN);
      EXPECT_EQ(table.J[2], ROW);
      EXPECT_FALSE(table.DESTROY[2]);
    } else {
      EXPECT_EQ(table.DIR[2], 0);
    }
    // Only a mirror moves the point; a destroying hit leaves it to the tracing.
    if (c.outcome == PASS || c.outcome == DESTROYED) expect_point(last(), FAR_EDGE);
    expect_point(table.LASER[1][1], START);
  }
}

// Where the last point goes when the beam changes direction, and where a split beam starts.
struct Mirror {
  uint8_t piece, facing, olddir;
  LASERPOINT point;     // the arriving beam's last point afterwards
  LASERPOINT newstart;  // start of the added beam; all zeros when none is added
};

constexpr LASERPOINT VERTICAL_START = {XS + HALF, YS + HALF, XS + HALF, YS + HALF + 1};
constexpr LASERPOINT HORIZONTAL_START = {XS + HALF, YS + HALF, XS + HALF + 1, YS + HALF};

const Mirror MIRRORS[] = {
    // pawn: at the mirror, FROMTOP inside the edge the beam came through
    {1, 3, 1, {1001, YS + B - FROMTOP - 1, 1003, YS + B - FROMTOP - 1}, {}},
    {1, 4, 2, {XS + FROMTOP - 1, 1002, XS + FROMTOP - 1, 1004}, {}},
    {1, 1, 3, {1001, YS + FROMTOP - 1, 1003, YS + FROMTOP - 1}, {}},
    {1, 2, 4, {XS + B - FROMTOP + 1, 1002, XS + B - FROMTOP + 1, 1004}, {}},
    // rook: on the centre line, the two lines one pixel apart; both mirror sides
    {2, 3, 1, {1001, YS + HALF + 1, 1003, YS + HALF}, {}},
    {2, 4, 1, {1001, YS + HALF + 1, 1003, YS + HALF}, {}},
    {2, 1, 2, {XS + HALF, 1002, XS + HALF + 1, 1004}, {}},
    {2, 4, 2, {XS + HALF, 1002, XS + HALF + 1, 1004}, {}},
    {2, 1, 3, {1001, YS + HALF, 1003, YS + HALF + 1}, {}},
    {2, 2, 3, {1001, YS + HALF, 1003, YS + HALF + 1}, {}},
    {2, 2, 4, {XS + HALF + 1, 1002, XS + HALF, 1004}, {}},
    {2, 3, 4, {XS + HALF + 1, 1002, XS + HALF, 1004}, {}},
    // bishop hit on its face: the run ends at the centre
    {4, 3, 1, {1001, YS + HALF + 1, 1003, YS + HALF}, VERTICAL_START},
    {4, 1, 3, {1001, YS + HALF + 1, 1003, YS + HALF}, VERTICAL_START},
    {4, 4, 2, {XS + HALF, 1002, XS + HALF + 1, 1004}, HORIZONTAL_START},
    {4, 2, 4, {XS + HALF, 1002, XS + HALF + 1, 1004}, HORIZONTAL_START},
    // bishop hit sideways: no corner, the run goes on through the square
    {4, 2, 1, FAR_EDGE, VERTICAL_START},
    {4, 4, 3, FAR_EDGE, VERTICAL_START},
    {4, 1, 2, FAR_EDGE, HORIZONTAL_START},
    {4, 3, 4, FAR_EDGE, HORIZONTAL_START},
};

TEST_F(Rules, MirrorPointsAndSplitStarts) {
  for (const Mirror& m : MIRRORS) {
    SCOPED_TRACE(describe(m.piece, m.facing, m.olddir));
    enter(m.olddir);
    hit(m.piece, m.facing);
    expect_point(last(), m.point);
    expect_point(table.LASER[2][1], m.newstart);
    expect_point(table.LASER[2][2], {});
  }
}

TEST_F(Rules, HalfSquaresAreNotRoundedOnAnOddBoxSize) {
  enter(2);
  hit(2, 1);
  EXPECT_NEAR(last().X, 295.5L, EPS);
  EXPECT_NEAR(last().X1, 296.5L, EPS);
}

// The third hit on a bishop's face or sides stops the beam; a beam added by it keeps no
// direction. The count is shared by all beams and grows also when no beam is added.
struct Visit {
  uint8_t facing, olddir;
  uint8_t times;   // TIMES before the hit
  int lasers;      // LASERS before the hit (10: the table is full)
  bool quit;       // QUITLASER afterwards
  uint8_t dir;     // DIR of the arriving beam afterwards
  int lasers_after;
  uint8_t newdir;  // DIR of the beam added; 0 when it has none or none was added
  uint8_t times_after;
};

constexpr Visit VISITS[] = {
    // second hit still splits
    {2, 1, 1, 1, false, 1, 2, 2, 2},
    {3, 1, 1, 1, false, 4, 2, 2, 2},
    // third hit: sideways and facing; the beam added has direction 0
    {2, 1, 2, 1, true, 1, 2, 0, 2},
    {3, 1, 2, 1, true, 1, 2, 0, 2},
    {4, 2, 2, 3, true, 2, 4, 0, 2},
    // the 10th beam is added and then the table is full
    {1, 2, 0, 9, false, 2, 10, 1, 1},
    // a full table: sideways only passes, facing only turns (left or up)
    {2, 1, 0, 10, false, 1, 10, 0, 1},
    {1, 3, 0, 10, false, 4, 10, 0, 1},
    {4, 2, 1, 10, false, 1, 10, 0, 2},
    {1, 4, 0, 10, false, 4, 10, 0, 1},
    // a full table and a third hit
    {3, 1, 2, 10, true, 1, 10, 0, 2},
};

TEST_F(Rules, BishopVisitLimitAndFullTable) {
  for (const Visit& v : VISITS) {
    SCOPED_TRACE(describe(4, v.facing, v.olddir) << " times " << int(v.times) << " lasers "
                                                 << v.lasers);
    enter(v.olddir);
    table.LASERS = v.lasers;
    table.SKIP = v.lasers == MAXLASERS;
    table.TTIMES[COLUMN][ROW].TIMES = v.times;
    EXPECT_EQ(hit(4, v.facing), v.quit);
    EXPECT_FALSE(table.DESTROY[1]);
    EXPECT_EQ(table.DIR[1], v.dir);
    EXPECT_EQ(table.LASERS, v.lasers_after);
    EXPECT_EQ(table.SKIP, v.lasers_after == MAXLASERS);
    if (v.lasers_after > v.lasers) {
      EXPECT_EQ(table.DIR[v.lasers_after], v.newdir);
      EXPECT_EQ(table.I[v.lasers_after], COLUMN);
      EXPECT_EQ(table.J[v.lasers_after], ROW);
    }
    EXPECT_EQ(table.TTIMES[COLUMN][ROW].TIMES, v.times_after);
  }
}

TEST_F(Rules, StoppedFacingHitStillEndsAtTheCentre) {
  enter(3);
  table.TTIMES[COLUMN][ROW].TIMES = 2;
  EXPECT_TRUE(hit(4, 1));
  expect_point(last(), {1001, YS + HALF + 1, 1003, YS + HALF});
  expect_point(table.LASER[2][1], VERTICAL_START);
}

TEST(BeamTable, OppositeDirections) {
  constexpr uint8_t OPPOSITES[][2] = {{1, 3}, {2, 4}, {3, 1}, {4, 2}};
  for (const auto& o : OPPOSITES) EXPECT_EQ(OPPOSITE(o[0]), o[1]) << int(o[0]);
}

TEST(BeamTable, SquareCornersOnTheVgaLayout) {
  GRIDSTARTX = 128;
  GRIDSTARTY = 20;
  BOXSIZE = 47;
  EXPECT_EQ(SQUAREX(0), 128);
  EXPECT_EQ(SQUAREY(0), 20);
  EXPECT_EQ(SQUAREX(7), 464);
  EXPECT_EQ(SQUAREY(7), 356);
}

TEST(BeamTable, ClearingForgetsTheLastShot) {
  BEAMTABLE table;
  table.LASERS = 7;
  for (int b = 1; b <= MAXLASERS; b++) {
    table.I[b] = table.J[b] = 8;
    table.DIR[b] = table.OLDDIR[b] = 3;
    table.T[b] = 50;
    table.DESTROY[b] = true;
    for (int z = 1; z <= MAXPOINTS; z++) table.LASER[b][z] = {1, 2, 3, 4};
  }
  for (auto& column : table.TTIMES)
    for (auto& square : column) square.TIMES = 2;
  table.SKIP = true;

  CLEARBEAMTABLE(table);
  EXPECT_EQ(table.LASERS, 0);
  EXPECT_FALSE(table.SKIP);
  for (int b = 1; b <= MAXLASERS; b++) {
    EXPECT_EQ(table.I[b], 0);
    EXPECT_EQ(table.J[b], 0);
    EXPECT_EQ(table.DIR[b], 0);
    EXPECT_EQ(table.OLDDIR[b], 0);
    EXPECT_EQ(table.T[b], 0);
    EXPECT_FALSE(table.DESTROY[b]);
    for (int z = 1; z <= MAXPOINTS; z++) expect_point(table.LASER[b][z], {});
  }
  for (const auto& column : table.TTIMES)
    for (const auto& square : column) EXPECT_EQ(square.TIMES, 0);
}

}  // namespace
