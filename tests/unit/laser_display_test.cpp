// The display phase of a shot, on hand-made beam tables over a VGA board (B 47, grid
// origin 128, 20): what the beams leave on the screen, what shows while they stand, and
// the laser sound with the destruction effects.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "laser_fixture.h"
#include "lasgraph/figures.h"
#include "lumjoust/laserdisplay.h"

namespace {

using laser_test::capture;
using laser_test::divisor_of;
using laser_test::Picture;
using laser_test::Tones;

constexpr REALTYPE B = 47;
constexpr REALTYPE FROMSIDE = B * 5 / 23;  // 10.217
constexpr REALTYPE FROMTOP = B * 8 / 23;   // 16.348

// Top-left pixel of a square: 128 + 48 c, 20 + 48 r.
constexpr REALTYPE XS(int c) { return 128 + 48 * c; }
constexpr REALTYPE YS(int r) { return 20 + 48 * r; }

using Points = std::initializer_list<LASERPOINT>;

void set_beam(BEAMTABLE& t, int b, Points points, int16_t i, int16_t j, bool destroy) {
  int z = 1;
  for (const LASERPOINT& p : points) t.LASER[b][z++] = p;
  t.I[b] = i;
  t.J[b] = j;
  t.DESTROY[b] = destroy;
  if (b > t.LASERS) t.LASERS = b;
}

// A one-pixel line along a row or a column, ends included.
struct Segment {
  int x1, y1, x2, y2;
};

struct Piece {
  uint8_t kind;
  int16_t x, y;
  uint8_t direction, player;
};

struct Square {
  int column, row;
};

// The shots. Beam 1 starts in the king's square as the tracing starts it; the pixel
// segments are the truncated lines of every run the walk draws (two per run).
struct Shot {
  const char* name;
  std::vector<Piece> pieces;
  std::function<void(BEAMTABLE&)> beams;
  std::vector<Segment> lines;
  std::vector<Square> destroyed;
};

// King (4, 0) facing left: the beam starts FROMSIDE inside its left edge, 330.217,
// with its lines at 43.5 and 44.5.
const LASERPOINT KING_LEFT = {XS(4) + FROMSIDE, YS(0) + B / 2, XS(4) + FROMSIDE, YS(0) + B / 2 + 1};

const Shot PAWN_HIT = {
    "the king's beam destroys a pawn two squares to its left",
    {{6, 4, 0, 4, 1}, {1, 2, 0, 1, 2}},
    [](BEAMTABLE& t) {
      // It ends in the middle of the pawn's square: 224 + 23.5.
      set_beam(t, 1, {KING_LEFT, {XS(2) + B / 2, YS(0) + B / 2, XS(2) + B / 2, YS(0) + B / 2 + 1}},
               2, 0, true);
    },
    {{247, 43, 330, 43}, {247, 44, 330, 44}},
    {{2, 0}}};

// The first shot of a game: the queen lets the beam pass, the bishop facing right splits
// it at its centre (247.5 / 248.5) upwards off the board and downwards onto the pawn.
const Shot SPLIT = {
    "a bishop splits the beam, one half leaves the board, the other destroys a pawn",
    {{6, 4, 0, 4, 1}, {5, 3, 0, 0, 1}, {4, 2, 0, 2, 1}, {1, 2, 1, 3, 1}},
    [](BEAMTABLE& t) {
      const LASERPOINT centre = {XS(2) + B / 2, YS(0) + B / 2, XS(2) + B / 2 + 1,
                                 YS(0) + B / 2 + 1};
      set_beam(t, 1, {KING_LEFT, centre, {centre.X, 20, centre.X1, 20}}, 2, -1, false);
      set_beam(t, 2,
               {{centre.X, YS(0) + B / 2, centre.X1, YS(0) + B / 2},
                {centre.X, YS(1) + B / 2, centre.X1, YS(1) + B / 2}},
               2, 1, true);
    },
    {{247, 43, 330, 43},
     {248, 44, 330, 44},
     {247, 43, 247, 20},
     {248, 44, 248, 20},
     {247, 43, 247, 91},
     {248, 43, 248, 91}},
    {{2, 1}}};

// A rook facing down turns the beam from the left to downwards (its lines meet the centre
// at 248.5 and 247.5) and it leaves the board at the bottom, 20 + 8 B + 8 = 404.
const Shot TURN = {
    "a rook turns the beam off the board, nothing is destroyed",
    {{6, 4, 0, 4, 1}, {2, 2, 0, 3, 1}},
    [](BEAMTABLE& t) {
      const LASERPOINT corner = {XS(2) + B / 2 + 1, YS(0) + B / 2, XS(2) + B / 2,
                                 YS(0) + B / 2 + 1};
      set_beam(t, 1, {KING_LEFT, corner, {corner.X, 404, corner.X1, 404}}, 2, 8, false);
    },
    {{248, 43, 330, 43}, {247, 44, 330, 44}, {248, 43, 248, 404}, {247, 44, 247, 404}},
    {}};

// King (4, 0) facing down, pawn (4, 2) facing up: the beam starts at 56.78, the mirror
// sends it back at 116 + FROMTOP - 1 = 131.35, and it destroys its own king at 43.5.
const Shot OWN_KING = {
    "a pawn sends the beam back onto its own king",
    {{6, 4, 0, 3, 1}, {1, 4, 2, 1, 2}},
    [](BEAMTABLE& t) {
      const REALTYPE x = XS(4) + B / 2;
      set_beam(t, 1,
               {{x, YS(0) + B - FROMSIDE, x + 1, YS(0) + B - FROMSIDE},
                {x, YS(2) + FROMTOP - 1, x + 1, YS(2) + FROMTOP - 1},
                {x, YS(0) + B / 2, x + 1, YS(0) + B / 2}},
               4, 0, true);
    },
    {{343, 56, 343, 131}, {344, 56, 344, 131}, {343, 131, 343, 43}, {344, 131, 344, 43}},
    {{4, 0}}};

// Beam 2 holds only its start point (a split whose new beam got no direction).
const Shot START_ONLY = {
    "a beam with only its start point beside one that leaves the board",
    {{6, 4, 0, 4, 1}},
    [](BEAMTABLE& t) {
      set_beam(t, 1, {KING_LEFT, {128, 43.5L, 128, 44.5L}}, -1, 0, false);
      set_beam(t, 2, {{XS(5) + B / 2, YS(3) + B / 2, XS(5) + B / 2 + 1, YS(3) + B / 2}}, 5, 3,
               false);
    },
    {{128, 43, 330, 43}, {128, 44, 330, 44}},
    {}};

// Beam 1 crosses column 2 (at 240.5 / 241.5) before beam 2 destroys the piece there.
const Shot CROSSED_BEFORE = {
    "an earlier beam crosses the square that a later beam destroys",
    {{6, 4, 0, 4, 1}, {3, 2, 3, 2, 2}},
    [](BEAMTABLE& t) {
      set_beam(t, 1, {{240.5L, 20, 241.5L, 20}, {240.5L, 404, 241.5L, 404}}, 2, 8, false);
      set_beam(t, 2,
               {{XS(4) + B / 2, YS(3) + B / 2, XS(4) + B / 2, YS(3) + B / 2 + 1},
                {XS(2) + B / 2, YS(3) + B / 2, XS(2) + B / 2, YS(3) + B / 2 + 1}},
               2, 3, true);
    },
    {{240, 20, 240, 404}, {241, 20, 241, 404}, {343, 187, 247, 187}, {343, 188, 247, 188}},
    {{2, 3}}};

// A beam that a pawn on each side keeps sending back: points 1 (start), then the right
// mirror R and the left mirror L in turn, 49 points in all. From point 4 on every point
// repeats an earlier one, so only the runs start-R, R-L and L-R are drawn.
// King (0, 3) facing right starts at 128 + 47 - FROMSIDE = 164.78; pawn (5, 3) facing
// left has its mirror at 368 + FROMTOP - 1 = 383.35; pawn (1, 3) facing right at
// 176 + 47 - FROMTOP + 1 = 207.65. The lines lie at 187.5 and 188.5.
const Shot CAUGHT = {"a beam caught between two pawns repeats its runs",
                     {{6, 0, 3, 2, 1}, {1, 5, 3, 4, 2}, {1, 1, 3, 2, 1}},
                     [](BEAMTABLE& t) {
                       const REALTYPE y = YS(3) + B / 2, r = XS(5) + FROMTOP - 1,
                                      l = XS(1) + B - FROMTOP + 1;
                       t.LASER[1][1] = {XS(0) + B - FROMSIDE, y, XS(0) + B - FROMSIDE, y + 1};
                       for (int z = 2; z <= 49; ++z)
                         t.LASER[1][z] = {z % 2 ? l : r, y, z % 2 ? l : r, y + 1};
                       t.LASERS = 1;
                       t.I[1] = 1;
                       t.J[1] = 3;
                     },
                     {{164, 187, 383, 187},
                      {164, 188, 383, 188},
                      {383, 187, 207, 187},
                      {383, 188, 207, 188},
                      {207, 187, 383, 187},
                      {207, 188, 383, 188}},
                     {}};

void draw_board(const Shot& shot) {
  BUILDGRID();
  for (const Piece& p : shot.pieces) {
    const uint8_t colour = p.player == 1 ? PLAYER1COLOR : PLAYER2COLOR;
    figures_test::draw_figure({p.kind, p.direction}, p.x, p.y, colour, p.player);
  }
}

BEAMTABLE table_of(const Shot& shot) {
  BEAMTABLE t{};
  shot.beams(t);
  return t;
}

void paint(Picture& p, const Segment& s, int colour) {
  for (int y = std::min(s.y1, s.y2); y <= std::max(s.y1, s.y2); ++y)
    for (int x = std::min(s.x1, s.x2); x <= std::max(s.x1, s.x2); ++x)
      p.pixels[size_t(y) * p.width + x] = colour;
}

// The interior that ERASEGRID empties: from the grid line + 1 to + BOXSIZE - 1.
bool in_interior(const Square& q, int x, int y) {
  const int left = 128 + 48 * q.column, top = 20 + 48 * q.row;
  return x > left && x < left + 47 && y > top && y < top + 47;
}

void empty_square(Picture& p, const Square& q) {
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (in_interior(q, x, y)) p.pixels[size_t(y) * p.width + x] = 0;
}

// Where two pictures differ, for the failure message.
std::string differences(const Picture& got, const Picture& want) {
  int count = 0;
  std::string first;
  for (int y = 0; y < got.height; ++y)
    for (int x = 0; x < got.width; ++x)
      if (got.at(x, y) != want.at(x, y) && count++ < 5)
        first += " (" + std::to_string(x) + "," + std::to_string(y) + ") " +
                 std::to_string(got.at(x, y)) + " not " + std::to_string(want.at(x, y));
  return std::to_string(count) + " pixels differ:" + first;
}

// The write mode in force: a line over a pixel of its own colour keeps it only in copy mode.
bool copy_mode() {
  graph::PUTPIXEL(5, 470, 7);
  graph::SETCOLOR(7);
  graph::LINE(5, 470, 5, 470);
  const bool copy = graph::GETPIXEL(5, 470) == 7;
  graph::PUTPIXEL(5, 470, 0);
  graph::SETCOLOR(REFLECTORCOLOR);
  return copy;
}

class ShowLasers : public laser_test::Board {};

TEST_F(ShowLasers, AfterAnOrdinaryShotOnlyTheDestroyedSquaresHaveChangedAndAreEmpty) {
  SOUNDON = false;
  for (const Shot* shot : {&PAWN_HIT, &SPLIT, &TURN, &START_ONLY, &CROSSED_BEFORE, &CAUGHT}) {
    SCOPED_TRACE(shot->name);
    graph::CLEARDEVICE();
    draw_board(*shot);
    Picture want = capture();
    for (const Square& q : shot->destroyed) empty_square(want, q);

    SHOWLASERS(table_of(*shot));

    const Picture got = capture();
    EXPECT_TRUE(got == want) << differences(got, want);
    for (const Square& q : shot->destroyed) EXPECT_EQ(PIECEDATA[q.column][q.row].PIECE, 0);
    EXPECT_TRUE(copy_mode());
    EXPECT_EQ(graph::GETCOLOR(), REFLECTORCOLOR);
  }
}

TEST_F(ShowLasers, ALaterBeamAcrossADestroyedSquareStaysDrawnInIt) {
  // Beam 1 destroys the piece on (2, 0); beam 2 crosses that square afterwards. The erase
  // walk empties the square after each run of beam 1 only, so beam 2's XOR lines are
  // added to the emptied square and are not taken off again.
  SOUNDON = false;
  const Shot shot = {
      "",
      {{6, 4, 0, 4, 1}, {1, 2, 0, 1, 2}},
      [](BEAMTABLE& t) {
        PAWN_HIT.beams(t);
        set_beam(t, 2, {{240.5L, 20, 241.5L, 20}, {240.5L, 404, 241.5L, 404}}, 2, 8, false);
      },
      {},
      {{2, 0}}};
  draw_board(shot);
  Picture want = capture();
  empty_square(want, {2, 0});
  for (int y = 21; y <= 66; ++y) want.pixels[size_t(y) * want.width + 240] = REFLECTORCOLOR;
  for (int y = 21; y <= 66; ++y) want.pixels[size_t(y) * want.width + 241] = REFLECTORCOLOR;

  SHOWLASERS(table_of(shot));

  const Picture got = capture();
  EXPECT_TRUE(got == want) << differences(got, want);
}

TEST_F(ShowLasers, AfterAKingFallsTheBeamsStayExactlyAlongTheirRuns) {
  SOUNDON = false;
  for (const Shot* shot : {&OWN_KING, &SPLIT, &START_ONLY, &CROSSED_BEFORE, &CAUGHT}) {
    SCOPED_TRACE(shot->name);
    graph::CLEARDEVICE();
    draw_board(*shot);
    // The destroyed squares are emptied, then the second walk draws the beams into them.
    Picture want = capture();
    for (const Square& q : shot->destroyed) empty_square(want, q);
    for (const Segment& s : shot->lines) paint(want, s, REFLECTORCOLOR);
    GAMEOVER = true;

    SHOWLASERS(table_of(*shot));

    const Picture got = capture();
    EXPECT_TRUE(got == want) << differences(got, want);
    EXPECT_TRUE(copy_mode());
    EXPECT_EQ(graph::GETCOLOR(), REFLECTORCOLOR);
  }
}

TEST_F(ShowLasers, WhileTheBeamsStandAPixelShowsWhereAnOddNumberOfLinesCoverIt) {
  for (const Shot* shot :
       {&PAWN_HIT, &SPLIT, &TURN, &OWN_KING, &START_ONLY, &CROSSED_BEFORE, &CAUGHT}) {
    SCOPED_TRACE(shot->name);
    graph::CLEARDEVICE();
    Picture want = capture();
    std::vector<int> cover(want.pixels.size(), 0);
    for (const Segment& s : shot->lines) {
      Picture one = want;
      paint(one, s, 1);
      for (size_t k = 0; k < cover.size(); ++k) cover[k] += one.pixels[k];
    }
    for (size_t k = 0; k < cover.size(); ++k) want.pixels[k] = cover[k] % 2 ? REFLECTORCOLOR : 0;

    graph::SETWRITEMODE(graph::XORPUT);
    graph::SETCOLOR(REFLECTORCOLOR);
    WALKLASERS(table_of(*shot), false);
    graph::SETWRITEMODE(graph::COPYPUT);

    const Picture got = capture();
    EXPECT_TRUE(got == want) << differences(got, want);
  }
}

TEST_F(ShowLasers, TheReflectedStretchAndTheCornersDoNotShow) {
  // The two cases the picture of a shot is known by, checked pixel by pixel.
  graph::CLEARDEVICE();
  graph::SETWRITEMODE(graph::XORPUT);
  graph::SETCOLOR(REFLECTORCOLOR);
  WALKLASERS(table_of(OWN_KING), false);
  for (int y = 43; y <= 55; ++y) EXPECT_EQ(graph::GETPIXEL(343, y), REFLECTORCOLOR) << y;
  for (int y = 56; y <= 131; ++y) EXPECT_EQ(graph::GETPIXEL(343, y), 0) << y;

  graph::CLEARDEVICE();
  WALKLASERS(table_of(TURN), false);
  graph::SETWRITEMODE(graph::COPYPUT);
  EXPECT_EQ(graph::GETPIXEL(248, 43), 0) << "the corner of the first line";
  EXPECT_EQ(graph::GETPIXEL(247, 44), 0) << "the corner of the second line";
  EXPECT_EQ(graph::GETPIXEL(248, 44), 0) << "where the second line crosses the first";
  EXPECT_EQ(graph::GETPIXEL(249, 43), REFLECTORCOLOR);
  EXPECT_EQ(graph::GETPIXEL(249, 44), REFLECTORCOLOR);
  EXPECT_EQ(graph::GETPIXEL(248, 45), REFLECTORCOLOR);
  EXPECT_EQ(graph::GETPIXEL(247, 45), REFLECTORCOLOR);
}

TEST_F(ShowLasers, TheLaserSoundRisesAndEachDestroyedPieceAddsItsEffect) {
  struct Case {
    const Shot* shot;
    bool soundon;
    int effects;  // destroyed pieces
  } cases[] = {{&TURN, true, 0},
               {&PAWN_HIT, true, 1},
               {&CROSSED_BEFORE, true, 1},
               {&PAWN_HIT, false, 1},
               {&TURN, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.shot->name << " soundon " << c.soundon);
    graph::CLEARDEVICE();
    draw_board(*c.shot);
    SOUNDON = c.soundon;
    const Tones tones;

    SHOWLASERS(table_of(*c.shot));

    if (!c.soundon) {
      EXPECT_EQ(tones.elapsed_us(), 0);
      EXPECT_TRUE(tones.changes().empty());
      continue;
    }
    EXPECT_EQ(tones.elapsed_us(), 450000 + c.effects * 600000);
    // 450 tones of 1 ms from 1000 Hz up by 20 Hz, each switched off at its end.
    const std::vector<machine::SpeakerChange> made = tones.changes();
    ASSERT_GE(made.size(), 900u);
    const int64_t start = made[0].time_us;
    for (int k = 0; k < 450; ++k) {
      SCOPED_TRACE(::testing::Message() << "tone " << k);
      EXPECT_EQ(made[size_t(2 * k)].time_us - start, k * 1000);
      EXPECT_EQ(made[size_t(2 * k)].divisor, divisor_of(1000 + 20 * k));
      EXPECT_EQ(made[size_t(2 * k + 1)].time_us - start, (k + 1) * 1000);
      EXPECT_EQ(made[size_t(2 * k + 1)].divisor, 0);
    }
    // Then the debris tones, 100 to 1400 Hz, without a gap, and silence at the end.
    std::set<uint16_t> debris;
    for (int colour = 1; colour <= 14; ++colour) debris.insert(divisor_of(colour * 100));
    for (int m = 0; m < 120 * c.effects; ++m)
      EXPECT_EQ(debris.count(tones.at(450000 + m * 5000 + 2500)), 1u) << "debris tone " << m;
    EXPECT_EQ(tones.at(450000 + c.effects * 600000), 0);
  }
}

}  // namespace
