// The kill tally beside the board: what a kill, a second kill, a kill taken back and a
// plain redraw put on the screen, checked against figures and characters drawn directly
// at the positions the layout gives for each adapter group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_screen_fixture.h"
#include "lasgraph/figures.h"
#include "lasgraph/graphics.h"
#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "lumjoust/lumjoust.h"
#include "pc/graph/graph.h"
#include "pc/graph/pixels.h"
#include "pc/machine/devices/video.h"

namespace {

using Picture = std::vector<int>;

using game_screen_test::picture;

// Pixels that differ between two pictures, as (x, y).
std::vector<std::pair<int, int>> differences(const Picture& a, const Picture& b) {
  std::vector<std::pair<int, int>> d;
  const int w = graph::GETMAXX() + 1;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) d.push_back({int(i) % w, int(i) / w});
  return d;
}

// The figure of one tally slot drawn straight with the figure routines, then the count
// character in the mirror colour, left/top justified, on an otherwise empty screen.
struct Slot {
  uint8_t piece, player;
  int16_t column;  // figure column in board coordinates
  uint8_t facing;
  int count_x, count_y;
};

Picture expected_slot(const Slot& s, char count) {
  graph::CLEARDEVICE();
  const uint8_t colour = s.player == 1 ? PLAYER2COLOR : PLAYER1COLOR;
  const int16_t row = int16_t(s.piece + 1);
  DRAWFIGURE(s.piece, s.column, row, s.facing, colour, 0);
  graph::SETTEXTSTYLE(graph::DEFAULTFONT, graph::HORIZDIR, 1);
  graph::SETTEXTJUSTIFY(graph::LEFTTEXT, graph::TOPTEXT);
  graph::SETCOLOR(REFLECTORCOLOR);
  graph::OUTTEXTXY(s.count_x, s.count_y, std::string(1, count));
  Picture p = picture();
  graph::CLEARDEVICE();
  return p;
}

// VGA (BOXSIZE 47, GRIDSTARTX 128, GRIDSTARTY 20): figures in columns -2 and 9 (x 33..79
// and 561..607), counts at x 23 and 616, count rows y 139 ... 379.
const Slot VGA_SLOTS[] = {
    {1, 1, -2, 1, 23, 139}, {2, 1, -2, 2, 23, 187}, {3, 1, -2, 1, 23, 235},
    {4, 1, -2, 2, 23, 283}, {5, 1, -2, 0, 23, 331}, {6, 1, -2, 2, 23, 379},
    {1, 2, 9, 1, 616, 139}, {2, 2, 9, 1, 616, 187}, {3, 2, 9, 1, 616, 235},
    {4, 2, 9, 4, 616, 283}, {5, 2, 9, 0, 616, 331}, {6, 2, 9, 4, 616, 379},
};

struct Tally : ::testing::Test {
  void SetUp() override { enter(9); }
  void TearDown() override { graph::RESTORECRTMODE(); }

  static void enter(int16_t driver) {
    GD = driver;
    INITGRAPHICS(GD, GM);
  }
};

std::string slot_name(const Slot& s) {
  return "player " + std::to_string(s.player) + " kind " + std::to_string(s.piece);
}

TEST_F(Tally, AFirstKillDrawsTheVictimsFigureAndTheDigitOne) {
  for (const Slot& s : VGA_SLOTS) {
    SCOPED_TRACE(slot_name(s));
    const Picture want = expected_slot(s, '1');
    UPDATEKILLS(s.piece, s.player, false, false);
    EXPECT_EQ(KILLS[s.player][s.piece], 1);
    EXPECT_EQ(picture(), want);
    graph::CLEARDEVICE();
  }
}

TEST_F(Tally, ASecondKillChangesOnlyTheDigit) {
  for (const Slot& s : VGA_SLOTS) {
    SCOPED_TRACE(slot_name(s));
    const Picture two = expected_slot(s, '2');
    UPDATEKILLS(s.piece, s.player, false, false);
    const Picture after_one = picture();
    UPDATEKILLS(s.piece, s.player, false, false);
    EXPECT_EQ(KILLS[s.player][s.piece], 2);
    const Picture after_two = picture();
    // Every change lies in the 8 x 8 cell of the count character.
    bool changed = false;
    for (auto [x, y] : differences(after_one, after_two)) {
      changed = true;
      EXPECT_TRUE(x >= s.count_x && x < s.count_x + 8 && y >= s.count_y && y < s.count_y + 8)
          << "pixel " << x << "," << y << " changed";
    }
    EXPECT_TRUE(changed);
    // ... and every pixel of the "2" is there.
    const int w = graph::GETMAXX() + 1;
    for (int y = s.count_y; y < s.count_y + 8; ++y)
      for (int x = s.count_x; x < s.count_x + 8; ++x)
        if (two[size_t(y * w + x)] == REFLECTORCOLOR) {
          EXPECT_EQ(after_two[size_t(y * w + x)], REFLECTORCOLOR) << x << "," << y;
        }
    graph::CLEARDEVICE();
  }
}

TEST_F(Tally, TakingBackTheOnlyKillClearsTheWholeSlot) {
  for (const Slot& s : VGA_SLOTS) {
    SCOPED_TRACE(slot_name(s));
    const Picture empty = picture();
    UPDATEKILLS(s.piece, s.player, false, false);
    ASSERT_NE(picture(), empty);
    UPDATEKILLS(s.piece, s.player, true, false);
    EXPECT_EQ(KILLS[s.player][s.piece], 0);
    EXPECT_EQ(picture(), empty);
  }
}

TEST_F(Tally, TakingBackOneOfThreeRewritesTheCount) {
  const Slot& s = VGA_SLOTS[3];  // player 1's bishops
  const Picture want = expected_slot(s, '2');
  KILLS[1][4] = 2;
  UPDATEKILLS(4, 1, false, false);  // 3: no figure, since the count did not reach 1
  UPDATEKILLS(4, 1, false, true);   // the figure comes with a redraw
  UPDATEKILLS(4, 1, true, false);
  EXPECT_EQ(KILLS[1][4], 2);
  EXPECT_EQ(picture(), want);
}

TEST_F(Tally, NoChangeRedrawsWithoutCounting) {
  const Slot& s = VGA_SLOTS[7];  // player 2's rooks
  struct Case {
    const char* what;
    uint8_t count;
    bool deletepiece;
    char shown;  // 0: the slot is empty afterwards
  } cases[] = {
      {"count 0 clears the slot", 0, false, 0},
      {"count 0 with DELETEPIECE still clears it", 0, true, 0},
      {"count 3 draws figure and count", 3, false, '3'},
      {"DELETEPIECE is ignored", 3, true, '3'},
      {"count 9 shows the digit 9", 9, false, '9'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Picture want = c.shown ? expected_slot(s, c.shown) : picture();
    // Something in the slot beforehand, which a count of 0 must take away.
    graph::SETFILLSTYLE(graph::SOLIDFILL, 14);
    graph::BAR(570, 190, 600, 200);
    graph::BAR(616, 187, 623, 194);
    KILLS[2][2] = c.count;
    UPDATEKILLS(2, 2, c.deletepiece, true);
    EXPECT_EQ(KILLS[2][2], c.count);
    if (c.shown) {
      // The old contents stay where the figure does not cover them: compare only the
      // pixels that the figure and the count put there.
      const Picture got = picture();
      for (size_t i = 0; i < want.size(); ++i) {
        if (want[i] != 0) {
          EXPECT_EQ(got[i], want[i]) << "pixel " << i;
        }
      }
      // The count's cell was cleared before the character was written.
      const int w = graph::GETMAXX() + 1;
      for (int y = 187; y < 195; ++y)
        for (int x = 616; x < 624; ++x)
          EXPECT_NE(got[size_t(y * w + x)], 14) << x << "," << y;
    } else {
      EXPECT_EQ(picture(), want);
    }
    graph::CLEARDEVICE();
  }
}

TEST_F(Tally, KindZeroChangesNothing) {
  const Picture empty = picture();
  for (bool deletepiece : {false, true})
    for (bool nochange : {false, true})
      for (uint8_t player : {1, 2}) {
        UPDATEKILLS(0, player, deletepiece, nochange);
        EXPECT_EQ(picture(), empty);
      }
  for (int p = 1; p <= 2; ++p)
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(KILLS[p][k], 0);
}

TEST_F(Tally, TenKillsShowTheCharacterAfterNine) {
  const Slot& s = VGA_SLOTS[0];
  const Picture want = expected_slot(s, ':');
  KILLS[1][1] = 9;
  UPDATEKILLS(1, 1, false, true);  // figure and "9"
  UPDATEKILLS(1, 1, false, false);
  EXPECT_EQ(KILLS[1][1], 10);
  EXPECT_EQ(picture(), want);
}

// The other groups: the 4-colour screens (BOXSIZE 19, GRIDSTARTX 80, GRIDSTARTY 8) with
// counts at 9 x 2 = 18 and 319 - 18 = 301; EGA (34, 180, 15) with counts at 17 x 3 = 51 and
// 588, its figures one column further out in play than in the board editor.
TEST_F(Tally, EachGroupPutsTheSlotsWhereItsLayoutSays) {
  struct Case {
    int16_t driver;
    bool edit;
    Slot slot;
  } cases[] = {
      {1, false, {1, 1, -2, 1, 18, 8 + 2 * 20 + 9}},
      {2, false, {6, 2, 9, 4, 301, 8 + 7 * 20 + 9}},
      {8, false, {4, 1, -2, 2, 18, 8 + 5 * 20 + 9}},
      {3, false, {3, 1, -3, 1, 51, 15 + 4 * 35 + 17}},
      {4, false, {5, 2, 10, 0, 588, 15 + 6 * 35 + 17}},
      {3, true, {3, 1, -2, 1, 51, 15 + 4 * 35 + 17}},
      {4, true, {2, 2, 9, 1, 588, 15 + 3 * 35 + 17}},
      {6, false, {2, 1, -2, 2, 23, 187}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "driver " << c.driver << " EDIT " << c.edit << " "
                                      << slot_name(c.slot));
    GAMEPOWERON();  // an empty tally again: two cases count the same slot
    enter(c.driver);
    const Picture want = expected_slot(c.slot, '1');
    EDIT = c.edit;
    SKIP = true;  // keeps a pawn figure from clearing EDIT
    UPDATEKILLS(c.slot.piece, c.slot.player, false, false);
    EXPECT_EQ(picture(), want);
  }
}

}  // namespace
