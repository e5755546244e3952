// Whole laser shots traced on the board model: which king fires, where each beam starts,
// turns and ends, which pieces are destroyed in which order and who is credited, and how
// a shot ends when a beam runs out of points or the shooter has no king.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "lasgraph/graphics.h"
#include "laser_fixture.h"
#include "lasgraph/state.h"
#include "lumjoust/beamtable.h"
#include "lumjoust/firelaser.h"
#include "lumjoust/tracing.h"
#include "pc/graph/graph.h"
#include "pc/machine/devices/video.h"

namespace {

using laser_test::EPS;
using laser_test::expect_point;

// The VGA layout: BOXSIZE 47, GRIDSTARTX 128, GRIDSTARTY 20, GETMAXX 639. Square (c, r)
// has its top-left pixel at (128 + 48c, 20 + 48r).
constexpr long double B = 47, HALF = B / 2, FROMSIDE = B * 5 / 23, FROMTOP = B * 8 / 23;
constexpr long double RIGHTBORDER = 639 - 128, BOTTOMBORDER = 20 + 8 * 47 + 8;
constexpr long double X(int c) { return 128 + 48 * c; }
constexpr long double Y(int r) { return 20 + 48 * r; }

struct Piece {
  int16_t x, y;
  uint8_t player, piece, rotation;
};

struct Square {
  int beam;
  int16_t x, y;
};

struct Kill {
  uint8_t player, piece;  // KILLS[player][piece] is 1 after the shot
};

struct Point {
  int beam, z;
  LASERPOINT point;
};

struct Shot {
  std::string name;
  uint8_t shooter;
  std::vector<Piece> board;
  int lasers;
  std::vector<int> t;               // T of beams 1..lasers
  std::vector<Square> destroyed;    // beams with DESTROY set, in table order
  std::vector<Kill> kills;          // every other tally slot stays 0
  bool gameover;
  std::vector<Point> points;
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name; }

// The outward staircase of rooks for the point limit: in rows 0 and 1 from the king at
// (0, 1) going right, then back along rows 2 and 3 to a pawn at (0, 2) that faces it. The
// beam would come all the way back to the king, with 26 + 1 + 26 corners.
std::vector<Piece> staircase() {
  std::vector<Piece> b = {{0, 1, 1, 6, 2}, {0, 2, 2, 1, 2}};
  const Piece rooks[] = {
      {1, 1, 2, 2, 1}, {1, 0, 2, 2, 3}, {2, 0, 2, 2, 4}, {2, 1, 2, 2, 2}, {3, 1, 2, 2, 1},
      {3, 0, 2, 2, 3}, {4, 0, 2, 2, 4}, {4, 1, 2, 2, 2}, {5, 1, 2, 2, 1}, {5, 0, 2, 2, 3},
      {6, 0, 2, 2, 4}, {6, 1, 2, 2, 2}, {7, 1, 2, 2, 4}, {7, 2, 2, 2, 1}, {6, 2, 2, 2, 3},
      {6, 3, 2, 2, 1}, {5, 3, 2, 2, 2}, {5, 2, 2, 2, 4}, {4, 2, 2, 2, 3}, {4, 3, 2, 2, 1},
      {3, 3, 2, 2, 2}, {3, 2, 2, 2, 4}, {2, 2, 2, 2, 3}, {2, 3, 2, 2, 1}, {1, 3, 2, 2, 2},
      {1, 2, 2, 2, 4},
  };
  b.insert(b.end(), std::begin(rooks), std::end(rooks));
  return b;
}

std::vector<Piece> bishops_for_ten_beams() {
  std::vector<Piece> b = {{0, 0, 1, 6, 3}};
  for (int16_t r = 1; r <= 7; r++) {
    b.push_back({0, r, 2, 4, 2});
    b.push_back({7, r, 2, 4, 1});
  }
  return b;
}

std::vector<Piece> initial_position() {
  std::vector<Piece> b;
  const uint8_t back[8] = {2, 3, 4, 5, 6, 4, 3, 2};
  const uint8_t top[8] = {3, 1, 2, 0, 4, 4, 1, 4}, bottom[8] = {2, 1, 2, 0, 4, 4, 1, 1};
  for (int16_t x = 0; x <= 7; x++) {
    b.push_back({x, 0, 1, back[x], top[x]});
    b.push_back({x, 1, 1, 1, 3});
    b.push_back({x, 6, 2, 1, 1});
    b.push_back({x, 7, 2, back[x], bottom[x]});
  }
  return b;
}

const Shot SHOTS[] = {
    {"KingFacingTheTopBorder", 1, {{4, 0, 1, 6, 1}}, 1, {2}, {}, {}, false,
     {{1, 1, {X(4) + HALF, Y(0) + FROMSIDE, X(4) + HALF + 1, Y(0) + FROMSIDE}},
      {1, 2, {X(4) + HALF, 20, X(4) + HALF + 1, 20}}}},
    {"KingFacingTheRightBorder", 1, {{7, 3, 1, 6, 2}}, 1, {2}, {}, {}, false,
     {{1, 1, {X(7) + B - FROMSIDE, Y(3) + HALF, X(7) + B - FROMSIDE, Y(3) + HALF + 1}},
      {1, 2, {RIGHTBORDER, Y(3) + HALF, RIGHTBORDER, Y(3) + HALF + 1}}}},
    {"KingFacingTheBottomBorder", 2, {{2, 7, 2, 6, 3}}, 1, {2}, {}, {}, false,
     {{1, 1, {X(2) + HALF, Y(7) + B - FROMSIDE, X(2) + HALF + 1, Y(7) + B - FROMSIDE}},
      {1, 2, {X(2) + HALF, BOTTOMBORDER, X(2) + HALF + 1, BOTTOMBORDER}}}},
    {"KingFacingTheLeftBorder", 2, {{0, 5, 2, 6, 4}}, 1, {2}, {}, {}, false,
     {{1, 1, {X(0) + FROMSIDE, Y(5) + HALF, X(0) + FROMSIDE, Y(5) + HALF + 1}},
      {1, 2, {128, Y(5) + HALF, 128, Y(5) + HALF + 1}}}},
    // Queens and knights hit across their axis let the beam on: one run, no corner.
    {"OneRunPastQueenAndCrosswiseKnight", 1,
     {{0, 3, 1, 6, 2}, {2, 3, 2, 5, 3}, {4, 3, 2, 3, 1}, {6, 3, 1, 5, 0}}, 1, {2}, {}, {},
     false,
     {{1, 2, {RIGHTBORDER, Y(3) + HALF, RIGHTBORDER, Y(3) + HALF + 1}},
      {1, 3, {0, 0, 0, 0}}}},
    // The first of several kings in column order, then row order, fires.
    {"FirstKingInSearchOrderFires", 1,
     {{5, 0, 1, 6, 3}, {2, 5, 1, 6, 2}, {2, 3, 1, 6, 4}, {1, 6, 2, 6, 2}}, 1, {2}, {}, {}, false,
     {{1, 1, {X(2) + FROMSIDE, Y(3) + HALF, X(2) + FROMSIDE, Y(3) + HALF + 1}},
      {1, 2, {128, Y(3) + HALF, 128, Y(3) + HALF + 1}}}},
    // A pawn's face sends the beam back into the shooter's own king: the opponent is
    // credited with it.
    {"OwnKingHitByItsReflectedBeam", 1, {{0, 3, 1, 6, 2}, {3, 3, 2, 1, 4}}, 1, {3},
     {{1, 0, 3}}, {{2, 6}}, true,
     {{1, 2, {X(3) + FROMTOP - 1, Y(3) + HALF, X(3) + FROMTOP - 1, Y(3) + HALF + 1}},
      {1, 3, {X(0) + HALF, Y(3) + HALF, X(0) + HALF, Y(3) + HALF + 1}}}},
    // Player 1 fires from the initial position: the queen lets the beam pass, the bishop's
    // face splits it up (off the board) and down into player 1's own pawn, hit from behind.
    {"InitialPositionPlayer1", 1, initial_position(), 2, {3, 2}, {{2, 2, 1}}, {{2, 1}}, false,
     {{1, 1, {X(4) + FROMSIDE, Y(0) + HALF, X(4) + FROMSIDE, Y(0) + HALF + 1}},
      {1, 2, {X(2) + HALF, Y(0) + HALF, X(2) + HALF + 1, Y(0) + HALF + 1}},
      {1, 3, {X(2) + HALF, 20, X(2) + HALF + 1, 20}},
      {2, 1, {X(2) + HALF, Y(0) + HALF, X(2) + HALF + 1, Y(0) + HALF}},
      {2, 2, {X(2) + HALF, Y(1) + HALF, X(2) + HALF + 1, Y(1) + HALF}}}},
    // Player 2 likewise: the turned beam (upwards) destroys player 2's own pawn; the new
    // one leaves at the bottom.
    {"InitialPositionPlayer2", 2, initial_position(), 2, {3, 2}, {{1, 2, 6}}, {{1, 1}}, false,
     {{1, 1, {X(4) + FROMSIDE, Y(7) + HALF, X(4) + FROMSIDE, Y(7) + HALF + 1}},
      {1, 2, {X(2) + HALF, Y(7) + HALF, X(2) + HALF + 1, Y(7) + HALF + 1}},
      {1, 3, {X(2) + HALF, Y(6) + HALF, X(2) + HALF + 1, Y(6) + HALF}},
      {2, 1, {X(2) + HALF, Y(7) + HALF, X(2) + HALF + 1, Y(7) + HALF}},
      {2, 2, {X(2) + HALF, BOTTOMBORDER, X(2) + HALF + 1, BOTTOMBORDER}}}},
    // Beam 1 destroys the enemy king; beam 2, split off before, is traced all the same and
    // destroys a pawn hit from its side.
    {"KingFallsAndLaterBeamsStillCount", 1,
     {{0, 3, 1, 6, 2}, {3, 3, 2, 4, 1}, {6, 3, 2, 6, 4}, {3, 1, 2, 1, 2}}, 2, {2, 2},
     {{1, 6, 3}, {2, 3, 1}}, {{1, 6}, {1, 1}}, true,
     {{1, 1, {X(0) + B - FROMSIDE, Y(3) + HALF, X(0) + B - FROMSIDE, Y(3) + HALF + 1}},
      {1, 2, {X(6) + HALF, Y(3) + HALF, X(6) + HALF, Y(3) + HALF + 1}},
      {2, 1, {X(3) + HALF, Y(3) + HALF, X(3) + HALF + 1, Y(3) + HALF}},
      {2, 2, {X(3) + HALF, Y(1) + HALF, X(3) + HALF + 1, Y(1) + HALF}}}},
    // Beams 1 and 2 both make for the pawn at (2, 5): beam 1, earlier in the table, takes
    // it; beam 2 finds the square empty and leaves at the bottom instead of being reflected.
    {"TwoBeamsReachOnePiece", 1,
     {{0, 3, 1, 6, 2}, {2, 3, 2, 4, 3}, {5, 3, 2, 2, 4}, {5, 5, 2, 2, 1}, {2, 5, 2, 1, 1}}, 2,
     {4, 2}, {{1, 2, 5}}, {{1, 1}}, false,
     {{1, 2, {X(5) + HALF, Y(3) + HALF, X(5) + HALF + 1, Y(3) + HALF + 1}},
      {1, 3, {X(5) + HALF, Y(5) + HALF, X(5) + HALF + 1, Y(5) + HALF + 1}},
      {1, 4, {X(2) + HALF, Y(5) + HALF, X(2) + HALF, Y(5) + HALF + 1}},
      {2, 1, {X(2) + HALF, Y(3) + HALF, X(2) + HALF + 1, Y(3) + HALF}},
      {2, 2, {X(2) + HALF, BOTTOMBORDER, X(2) + HALF + 1, BOTTOMBORDER}}}},
    // The bishop at (3, 3) takes two hits from beam 1 (up, then back down from the pawn at
    // the top); beams 2 and 3 come back from the pawn at (6, 3) for a third and fourth hit
    // on its face and stop at its centre, each adding a beam without a direction. Beam 1
    // meanwhile destroyed the shooter's own king.
    {"BishopVisitLimit", 1,
     {{3, 7, 1, 6, 1}, {3, 2, 2, 4, 2}, {3, 0, 2, 1, 3}, {6, 2, 2, 1, 4}}, 5, {3, 3, 3, 1, 1},
     {{1, 3, 7}}, {{2, 6}}, true,
     {{1, 2, {X(3) + HALF, Y(0) + B - FROMTOP - 1, X(3) + HALF + 1, Y(0) + B - FROMTOP - 1}},
      {1, 3, {X(3) + HALF, Y(7) + HALF, X(3) + HALF + 1, Y(7) + HALF}},
      {2, 1, {X(3) + HALF, Y(2) + HALF, X(3) + HALF, Y(2) + HALF + 1}},
      {2, 2, {X(6) + FROMTOP - 1, Y(2) + HALF, X(6) + FROMTOP - 1, Y(2) + HALF + 1}},
      {2, 3, {X(3) + HALF, Y(2) + HALF, X(3) + HALF + 1, Y(2) + HALF + 1}},
      {3, 3, {X(3) + HALF, Y(2) + HALF, X(3) + HALF + 1, Y(2) + HALF + 1}},
      {4, 1, {X(3) + HALF, Y(2) + HALF, X(3) + HALF + 1, Y(2) + HALF}},
      {4, 2, {0, 0, 0, 0}},
      {5, 1, {X(3) + HALF, Y(2) + HALF, X(3) + HALF + 1, Y(2) + HALF}}}},
    // Seven bishops in column 0 split the king's beam into rows 1 to 7; the bishops in
    // column 7 add beams 9 and 10, and then no more. Beam 10 runs up into the back of the
    // bishop at (7, 1).
    {"TenBeamsAtMost", 1, bishops_for_ten_beams(), 10, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
     {{10, 7, 1}}, {{1, 4}}, false,
     {{1, 2, {X(0) + HALF, BOTTOMBORDER, X(0) + HALF + 1, BOTTOMBORDER}},
      {2, 1, {X(0) + HALF, Y(1) + HALF, X(0) + HALF, Y(1) + HALF + 1}},
      {8, 2, {RIGHTBORDER, Y(7) + HALF, RIGHTBORDER, Y(7) + HALF + 1}},
      {9, 1, {X(7) + HALF, Y(1) + HALF, X(7) + HALF + 1, Y(1) + HALF}},
      {9, 2, {X(7) + HALF, 20, X(7) + HALF + 1, 20}},
      {10, 2, {X(7) + HALF, Y(1) + HALF, X(7) + HALF + 1, Y(1) + HALF}}}},
    // The beam turns at 26 rooks, is reflected by the pawn and turns back through the
    // rooks; after the 22nd of them it has 50 points and ends there, short of the king.
    {"FiftyPointsAtMost", 1, staircase(), 1, {50}, {}, {}, false,
     {{1, 2, {X(1) + HALF, Y(1) + HALF, X(1) + HALF + 1, Y(1) + HALF + 1}},
      {1, 28, {X(0) + B - FROMTOP + 1, Y(2) + HALF + 1, X(0) + B - FROMTOP + 1, Y(2) + HALF}},
      {1, 50, {X(3) + HALF + 1, Y(1) + HALF, X(3) + HALF, Y(1) + HALF + 1}}}},
    // Player 2 has no king: nothing is traced.
    {"NoKingOfTheShooter", 2, {{4, 0, 1, 6, 3}, {4, 4, 2, 1, 1}}, 0, {}, {}, {}, false, {}},
};

class Trace : public ::testing::TestWithParam<Shot> {
 protected:
  void SetUp() override {
    machine::set_text_mode();
    INITGRAPHICS(9, 2);
    ASSERT_EQ(graph::GRAPHRESULT(), graph::GROK);
    ASSERT_EQ(BOXSIZE, 47);
    ASSERT_EQ(GRIDSTARTX, 128);
    ASSERT_EQ(GRIDSTARTY, 20);
    ASSERT_EQ(graph::GETMAXX(), 639);
  }
  void TearDown() override {
    graph::CLOSEGRAPH();
    graph::GRAPHRESULT();
  }
  static void place(const std::vector<Piece>& board) {
    for (const Piece& p : board) PIECEDATA[p.x][p.y] = {p.player, p.piece, p.rotation};
  }
};

TEST_P(Trace, Shot) {
  const Shot& shot = GetParam();
  place(shot.board);
  CURRENTPLAYER = shot.shooter;
  const DATATYPE before = PIECEDATA;

  BEAMTABLE table;
  EXPECT_EQ(TRACESHOT(table), shot.lasers > 0);
  ASSERT_EQ(table.LASERS, shot.lasers);
  ASSERT_EQ(shot.t.size(), size_t(shot.lasers));
  for (int b = 1; b <= shot.lasers; b++) EXPECT_EQ(table.T[b], shot.t[b - 1]) << "beam " << b;

  // The destroyed pieces, beam by beam; their squares are empty, every other is unchanged.
  DATATYPE after = before;
  size_t next = 0;
  for (int b = 1; b <= shot.lasers; b++) {
    const bool destroyed = next < shot.destroyed.size() && shot.destroyed[next].beam == b;
    EXPECT_EQ(table.DESTROY[b], destroyed) << "beam " << b;
    if (!destroyed) continue;
    EXPECT_EQ(table.I[b], shot.destroyed[next].x) << "beam " << b;
    EXPECT_EQ(table.J[b], shot.destroyed[next].y) << "beam " << b;
    after[shot.destroyed[next].x][shot.destroyed[next].y] = {0, 0, 0};
    next++;
  }
  EXPECT_EQ(next, shot.destroyed.size());
  for (int16_t x = 0; x <= 7; x++)
    for (int16_t y = 0; y <= 7; y++) {
      const CELLTYPE& got = PIECEDATA[x][y];
      const CELLTYPE& want = after[x][y];
      EXPECT_TRUE(got.PLAYER == want.PLAYER && got.PIECE == want.PIECE &&
                  got.ROTATION == want.ROTATION)
          << "square " << x << "," << y;
    }

  KILLSTYPE kills = {};
  for (const Kill& k : shot.kills) kills[k.player][k.piece] = 1;
  for (int p = 1; p <= 2; p++)
    for (int k = 1; k <= 6; k++) EXPECT_EQ(KILLS[p][k], kills[p][k]) << "player " << p << " kind " << k;
  EXPECT_EQ(GAMEOVER, shot.gameover);

  for (const Point& p : shot.points) {
    SCOPED_TRACE(::testing::Message() << "beam " << p.beam << " point " << p.z);
    expect_point(table.LASER[p.beam][p.z], p.point);
  }
}

INSTANTIATE_TEST_SUITE_P(Laser, Trace, ::testing::ValuesIn(SHOTS),
                         [](const ::testing::TestParamInfo<Shot>& info) { return info.param.name; });

// Beams that end at once keep only their start point and no direction.
TEST_F(Trace, BeamsAddedByAStoppedHitHaveNoDirection) {
  place({{3, 7, 1, 6, 1}, {3, 2, 2, 4, 2}, {3, 0, 2, 1, 3}, {6, 2, 2, 1, 4}});
  CURRENTPLAYER = 1;
  BEAMTABLE table;
  ASSERT_TRUE(TRACESHOT(table));
  ASSERT_EQ(table.LASERS, 5);
  EXPECT_EQ(table.DIR[4], 0);
  EXPECT_EQ(table.DIR[5], 0);
  EXPECT_EQ(table.TTIMES[3][2].TIMES, 2);
  EXPECT_EQ(table.I[4], 3);
  EXPECT_EQ(table.J[4], 2);
}

// A shot without a king of the shooter: FIRE is cleared and neither board nor screen nor
// tally changes.
TEST_F(Trace, FiringWithoutAKingChangesNothing) {
  place({{4, 0, 1, 6, 3}, {4, 4, 2, 1, 1}});
  CURRENTPLAYER = 2;
  FIRE = true;
  const DATATYPE board = PIECEDATA;
  const std::vector<uint8_t> screen = machine::video().gfx.pixels;
  FIRELASER();
  EXPECT_FALSE(FIRE);
  EXPECT_FALSE(GAMEOVER);
  EXPECT_EQ(std::memcmp(&PIECEDATA, &board, sizeof board), 0);
  EXPECT_TRUE(machine::video().gfx.pixels == screen);
  for (int p = 1; p <= 2; p++)
    for (int k = 1; k <= 6; k++) EXPECT_EQ(KILLS[p][k], 0);
}

}  // namespace
