// The kernel's built-in 8 x 8 font: placement, what it writes, direction, the current point,
// and the text settings themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "pc/graph/graph.h"
#include "pc/graph/pixels.h"
#include "pc/graph/text.h"
#include "pc/machine/devices/config.h"
#include "pc/machine/devices/textfont.h"

namespace {

using namespace graph;

const std::string BLOCKS = "\xDB\xDB\xDB";  // full blocks: their ink is the whole text cell

// An inclusive rectangle that starts inside out, so the first dot sets all four sides through min
// and max. With no ink it stays inverted and equals none of the expected boxes.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

// The pixels that are not black.
std::set<std::pair<int, int>> ink() {
  // An ordered set of positions lets two whole pictures be compared with ==, whatever order their
  // dots were found in.
  std::set<std::pair<int, int>> dots;
  for (int y = 0; y <= GETMAXY(); ++y)
    for (int x = 0; x <= GETMAXX(); ++x)
      if (pixel_at(x, y) != 0) dots.insert({x, y});
  return dots;
}

Box ink_box() {
  Box b;
  for (auto [x, y] : ink()) {
    b.left = std::min(b.left, x), b.right = std::max(b.right, x);
    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
  }
  return b;
}

class BitmapText : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_adapter_ = machine::config().adapter;
    // Fixes the adapter, so the results do not depend on the configuration the test program
    // started with.
    machine::config().adapter = machine::Adapter::vga;
    int driver = VGA, mode = 2;  // 640 x 480, 16 colours
    INITGRAPH(driver, mode, "");
    ASSERT_EQ(GRAPHRESULT(), GROK);
    // Ink is recognised by being nonzero, so the text needs a colour other than 0.
    SETCOLOR(15);
  }
  void TearDown() override {
    CLOSEGRAPH();
    GRAPHRESULT();
    machine::config().adapter = saved_adapter_;
  }
  machine::Adapter saved_adapter_{};
};

TEST_F(BitmapText, FullBlockGlyphFillsItsCell) {
  // Every box expected for BLOCKS relies on this: a glyph with an unlit edge would make the ink
  // smaller than the text cell.
  for (uint8_t row : machine::FONT_8X8[0xDB]) ASSERT_EQ(row, 0xFF);
}

// Where the reference point puts the text cell. Three blocks at size 1 are 24 x 8, so centring on
// (100, 200) gives columns 88 to 111 and rows 196 to 203. Right and bottom justification end just
// before the point, at 99 and 199.
struct Placement {
  int direction, horizontal, vertical, size, x, y;
  Box box;
};

// Reference points and the lit rectangle of three full blocks. Vertical text is the
// horizontal picture turned counter-clockwise about the reference point.
const Placement PLACEMENTS[] = {
    {HORIZDIR, LEFTTEXT, TOPTEXT, 1, 100, 200, {100, 200, 123, 207}},
    {HORIZDIR, CENTERTEXT, CENTERTEXT, 1, 100, 200, {88, 196, 111, 203}},
    {HORIZDIR, RIGHTTEXT, BOTTOMTEXT, 1, 100, 200, {76, 192, 99, 199}},
    {HORIZDIR, LEFTTEXT, BOTTOMTEXT, 2, 100, 200, {100, 184, 147, 199}},
    {HORIZDIR, CENTERTEXT, TOPTEXT, 2, 100, 200, {76, 200, 123, 215}},
    {HORIZDIR, RIGHTTEXT, CENTERTEXT, 2, 100, 200, {52, 192, 99, 207}},
    {HORIZDIR, CENTERTEXT, BOTTOMTEXT, 3, 100, 200, {64, 176, 135, 199}},
    {HORIZDIR, RIGHTTEXT, TOPTEXT, 3, 100, 200, {28, 200, 99, 223}},
    {HORIZDIR, LEFTTEXT, CENTERTEXT, 3, 100, 200, {100, 188, 171, 211}},
    {HORIZDIR, CENTERTEXT, CENTERTEXT, 10, 320, 240, {200, 200, 439, 279}},
    {VERTDIR, LEFTTEXT, TOPTEXT, 1, 300, 200, {300, 177, 307, 200}},
    {VERTDIR, CENTERTEXT, CENTERTEXT, 1, 300, 200, {296, 189, 303, 212}},
    {VERTDIR, RIGHTTEXT, BOTTOMTEXT, 2, 300, 200, {284, 201, 299, 248}},
};

TEST_F(BitmapText, JustificationPlacesTheTextCell) {
  for (const Placement& p : PLACEMENTS) {
    SCOPED_TRACE(testing::Message() << "direction " << p.direction << " justify " << p.horizontal
                                    << "/" << p.vertical << " size " << p.size);
    CLEARDEVICE();
    SETTEXTSTYLE(DEFAULTFONT, p.direction, p.size);
    SETTEXTJUSTIFY(p.horizontal, p.vertical);
    OUTTEXTXY(p.x, p.y, BLOCKS);
    EXPECT_EQ(ink_box(), p.box);
  }
}

TEST_F(BitmapText, OnlySetDotsAreDrawnInTheCurrentColourEvenInXorMode) {
  SETFILLSTYLE(SOLIDFILL, 3);
  // A background of colour 3 instead of black shows up any unset dot of a glyph that gets painted.
  BAR(0, 0, GETMAXX(), GETMAXY());
  SETCOLOR(14);
  SETWRITEMODE(XORPUT);
  SETTEXTSTYLE(DEFAULTFONT, HORIZDIR, 3);
  const int x0 = 10, y0 = 20;
  // Drawn twice because a real XOR would cancel itself and bring back colour 3; the text has to
  // stay 14.
  for (int twice = 0; twice < 2; ++twice) OUTTEXTXY(x0, y0, "Ag");
  const std::string text = "Ag";
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 70; ++x) {
      int dx = x - x0, dy = y - y0;
      bool set = false;
      // At size 3 each dot is 3 x 3 pixels, so a letter is 24 pixels square and the two letters
      // cover 48 x 24. The loops reach beyond that on all sides, which also catches stray pixels
      // around the text.
      if (dx >= 0 && dx < 48 && dy >= 0 && dy < 24) {
        // Maps a pixel back to its font dot. With dx = 31 the letter is 31 / 24 = 1, the 'g', and
        // the dot column is 31 % 24 / 3 = 2, tested with mask 0x20. The leftmost dot is the high
        // bit.
        auto glyph = machine::FONT_8X8[static_cast<unsigned char>(text[dx / 24])];
        set = glyph[dy / 3] & (0x80 >> (dx % 24 / 3));
      }
      ASSERT_EQ(pixel_at(x, y), set ? 14 : 3) << "at " << x << "," << y;
    }
}

TEST_F(BitmapText, VerticalTextIsTheHorizontalPictureTurnedToReadUpward) {
  const int x = 320, y = 240;
  for (int h : {LEFTTEXT, CENTERTEXT, RIGHTTEXT})
    for (int v : {BOTTOMTEXT, CENTERTEXT, TOPTEXT}) {
      SCOPED_TRACE(testing::Message() << "justify " << h << "/" << v);
      SETTEXTJUSTIFY(h, v);
      CLEARDEVICE();
      SETTEXTSTYLE(DEFAULTFONT, HORIZDIR, 2);
      OUTTEXTXY(x, y, "Up!");
      std::set<std::pair<int, int>> turned;
      // A quarter turn about (x, y) with y growing downward: right becomes up and down becomes
      // right. The dot (330, 245) moves to (325, 230).
      for (auto [px, py] : ink()) turned.insert({x + (py - y), y - (px - x)});
      CLEARDEVICE();
      SETTEXTSTYLE(DEFAULTFONT, VERTDIR, 2);
      OUTTEXTXY(x, y, "Up!");
      EXPECT_EQ(ink(), turned);
    }
}

TEST_F(BitmapText, CoordinatesAreRelativeToTheViewportAndClipped) {
  SETVIEWPORT(100, 100, 200, 200, true);
  // Twenty blocks are 160 pixels wide and would reach column 259 on the screen. The viewport cuts
  // them at 200, and that edge column itself is still drawn.
  OUTTEXTXY(0, 0, std::string(20, '\xDB'));
  EXPECT_EQ(ink_box(), (Box{100, 100, 200, 107}));
}

struct Advance {
  int direction, horizontal;
  bool moves;
};

TEST_F(BitmapText, OuttextAdvancesOnlyHorizontalLeftJustifiedText) {
  const Advance cases[] = {{HORIZDIR, LEFTTEXT, true},
                           {HORIZDIR, CENTERTEXT, false},
                           {HORIZDIR, RIGHTTEXT, false},
                           {VERTDIR, LEFTTEXT, false}};
  for (const Advance& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << c.direction << " justify " << c.horizontal);
    SETTEXTSTYLE(DEFAULTFONT, c.direction, 2);
    SETTEXTJUSTIFY(c.horizontal, TOPTEXT);
    MOVETO(50, 60);
    OUTTEXT("abc");
    // Three characters at size 2 are 3 * 16 = 48 pixels, so the point moves from 50 to 98 or not
    // at all.
    EXPECT_EQ(GETX(), c.moves ? 50 + 48 : 50);
    EXPECT_EQ(GETY(), 60);
  }
}

TEST_F(BitmapText, OuttextContinuesWhereTheLastOneEnded) {
  MOVETO(50, 60);
  // The first block covers columns 50 to 57 and the next two must follow at 58 to 73, without a
  // gap or an overlap.
  OUTTEXT("\xDB");
  OUTTEXT("\xDB\xDB");
  EXPECT_EQ(ink_box(), (Box{50, 60, 73, 67}));
  MOVETO(5, 6);
  // Unlike OUTTEXT, OUTTEXTXY must leave the current point where it was.
  OUTTEXTXY(100, 100, "x");
  EXPECT_EQ(GETX(), 5);
  EXPECT_EQ(GETY(), 6);
}

TEST_F(BitmapText, BadJustificationIsAnErrorAndChangesNothing) {
  // Each pair has just one value out of range, so accepting the valid half would move the text
  // away from the centred box checked below.
  const std::pair<int, int> bad[] = {{-1, TOPTEXT}, {3, TOPTEXT}, {LEFTTEXT, -1}, {LEFTTEXT, 3}};
  for (auto [h, v] : bad) {
    SCOPED_TRACE(testing::Message() << "justify " << h << "/" << v);
    SETTEXTJUSTIFY(CENTERTEXT, CENTERTEXT);
    SETTEXTJUSTIFY(h, v);
    EXPECT_EQ(GRAPHRESULT(), GRERROR);
    EXPECT_EQ(GRAPHRESULT(), GROK);
    CLEARDEVICE();
    OUTTEXTXY(100, 200, BLOCKS);
    EXPECT_EQ(ink_box(), (Box{88, 196, 111, 203}));
  }
}

TEST_F(BitmapText, UnknownFontIsAnErrorAndKeepsTheStyle) {
  SETTEXTSTYLE(DEFAULTFONT, HORIZDIR, 3);
  for (int font : {-1, 5}) {
    SETTEXTSTYLE(font, HORIZDIR, 1);
    EXPECT_EQ(GRAPHRESULT(), GRINVALIDFONTNUM);
    // Still 8 * 3 = 24. The rejected call asked for size 1, which would have given 8.
    EXPECT_EQ(TEXTHEIGHT("x"), 24);
  }
}

TEST_F(BitmapText, SizesOutsideOneToTenAreClamped) {
  // Sizes below 1 act as 1 and sizes above 10 as 10, giving heights of 8 and 80. Characters are
  // square, so the width of three is three times the height.
  const std::pair<int, int> sizes[] = {{0, 8}, {-3, 8}, {11, 80}, {1000, 80}};
  for (auto [size, height] : sizes) {
    SETTEXTSTYLE(DEFAULTFONT, HORIZDIR, size);
    EXPECT_EQ(TEXTHEIGHT("x"), height) << "size " << size;
    EXPECT_EQ(TEXTWIDTH("xyz"), 3 * height) << "size " << size;
  }
}

TEST_F(BitmapText, InitgraphResetsTheTextSettings) {
  // Font, direction, size and justification all differ from the defaults, so any setting that
  // survives INITGRAPH spoils one of the checks below.
  SETTEXTSTYLE(GOTHICFONT, VERTDIR, 7);
  SETTEXTJUSTIFY(RIGHTTEXT, BOTTOMTEXT);
  int driver = VGA, mode = 2;
  INITGRAPH(driver, mode, "");
  SETCOLOR(15);
  EXPECT_EQ(TEXTHEIGHT("x"), 8);
  EXPECT_EQ(TEXTWIDTH("ab"), 16);
  OUTTEXTXY(100, 200, BLOCKS);
  EXPECT_EQ(ink_box(), (Box{100, 200, 123, 207}));
}

}  // namespace
