// The kernel's stroked fonts: metrics, baseline and justification, the game-over banner on
// each screen the game uses, direction and write mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "pc/graph/graph.h"
#include "pc/graph/pixels.h"
#include "pc/machine/devices/config.h"

namespace {

using namespace graph;

// The stroked fonts only. DEFAULTFONT is left out because its sizes are plain multiples of 8 and
// follow other rules.
const int FONTS[] = {TRIPLEXFONT, SMALLFONT, SANSSERIFFONT, GOTHICFONT};

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  // Pixel columns start at 0, so `right` is still -1 only when no pixel was found.
  bool empty() const { return right < 0; }
  int width() const { return right - left + 1; }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

// The box around every pixel that is not black; `colors` counts distinct colours seen.
Box ink_box(int* colors = nullptr) {
  Box b;
  // One slot for each colour index up to 255. Index 0 is never set because the scan skips black.
  bool seen[256] = {};
  for (int y = 0; y <= GETMAXY(); ++y)
    for (int x = 0; x <= GETMAXX(); ++x)
      if (int c = pixel_at(x, y)) {
        seen[c] = true;
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
      }
  if (colors) {
    *colors = 0;
    for (bool s : seen) *colors += s;
  }
  return b;
}

class StrokeText : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_adapter_ = machine::config().adapter;
    enter(machine::Adapter::vga, VGA, 2);
  }
  void TearDown() override {
    CLOSEGRAPH();
    GRAPHRESULT();
    machine::config().adapter = saved_adapter_;
  }
  // Shared by SetUp and the banner test, which changes screens within one test. It returns void
  // because ASSERT_EQ can only be used in such a function. The colour is set after INITGRAPH so
  // that the text counts as ink.
  static void enter(machine::Adapter adapter, int driver, int mode) {
    machine::config().adapter = adapter;
    INITGRAPH(driver, mode, "");
    ASSERT_EQ(GRAPHRESULT(), GROK);
    SETCOLOR(15);
  }
  // The ink of `text` written at (x, y) on a cleared screen.
  static Box draw(int font, int size, int h, int v, int x, int y, const std::string& text) {
    // Clearing first keeps earlier text out of the box. The style and justification stay set on
    // return, and callers use that: the banner test asks for TEXTHEIGHT afterwards, and the
    // vertical test keeps the justification for its own OUTTEXTXY calls.
    CLEARDEVICE();
    SETTEXTSTYLE(font, HORIZDIR, size);
    SETTEXTJUSTIFY(h, v);
    OUTTEXTXY(x, y, text);
    return ink_box();
  }
  machine::Adapter saved_adapter_{};
};

TEST_F(StrokeText, HeightsFollowTheSizeTable) {
  // Rows are indexed by font number, starting with the bitmap font, and columns by size - 1. The
  // stroked rows are the height at size 4 times a ratio, rounded down: 31 * 5 / 3 gives 51 for the
  // first of them at size 6.
  const int heights[5][10] = {
      {8, 16, 24, 32, 40, 48, 56, 64, 72, 80},
      {18, 20, 23, 31, 41, 51, 62, 77, 93, 124},
      {5, 6, 6, 9, 12, 15, 18, 22, 27, 36},
      {19, 21, 24, 32, 42, 53, 64, 80, 96, 128},
      {19, 21, 24, 32, 42, 53, 64, 80, 96, 128},
  };
  for (int font = DEFAULTFONT; font <= GOTHICFONT; ++font)
    for (int size = 1; size <= 10; ++size) {
      SETTEXTSTYLE(font, HORIZDIR, size);
      EXPECT_EQ(TEXTHEIGHT("GAME OVER"), heights[font][size - 1])
          << "font " << font << " size " << size;
    }
}

TEST_F(StrokeText, SizeZeroIsTheNativeSize) {
  for (int font : FONTS) {
    // Size 4 is the unscaled size and serves as the reference. Size 0 must then match it in both
    // height and width.
    SETTEXTSTYLE(font, HORIZDIR, 4);
    int height = TEXTHEIGHT("A"), width = TEXTWIDTH("GAME OVER");
    SETTEXTSTYLE(font, HORIZDIR, 0);
    EXPECT_EQ(TEXTHEIGHT("A"), height) << "font " << font;
    EXPECT_EQ(TEXTWIDTH("GAME OVER"), width) << "font " << font;
  }
}

TEST_F(StrokeText, WidthsAddUpAndScaleWithTheSize) {
  // Scale factors for sizes 1 to 10 relative to size 4, whose factor is 1.
  const double ratio[10] = {3.0 / 5, 2.0 / 3, 3.0 / 4, 1, 4.0 / 3, 5.0 / 3, 2, 5.0 / 2, 3, 4};
  const std::string text = "Kills: 0123 GAME OVER";
  for (int font : FONTS) {
    SETTEXTSTYLE(font, HORIZDIR, 4);
    const int native = TEXTWIDTH(text);
    // A loose lower bound of a quarter of the height per character, which catches a font whose
    // widths are missing or nearly zero.
    EXPECT_GT(native, int(text.size()) * TEXTHEIGHT(text) / 4) << "font " << font;
    EXPECT_EQ(TEXTWIDTH(""), 0);
    for (int size = 1; size <= 10; ++size) {
      SCOPED_TRACE(testing::Message() << "font " << font << " size " << size);
      SETTEXTSTYLE(font, HORIZDIR, size);
      // The native width is itself a whole number, so its rounding error grows with the scale. The
      // tolerance goes from 1.6 pixels at size 1 to 5 at size 10.
      EXPECT_NEAR(TEXTWIDTH(text), native * ratio[size - 1], 1.0 + ratio[size - 1]);
      // Measuring the text in two parts may differ from measuring it whole by one pixel of
      // rounding, but not by one for each character.
      int sum = TEXTWIDTH("Kills: 0123") + TEXTWIDTH(" GAME OVER");
      EXPECT_LE(std::abs(TEXTWIDTH(text) - sum), 1);
    }
    // Proportional: a W is wider than an i.
    SETTEXTSTYLE(font, HORIZDIR, 4);
    EXPECT_GT(TEXTWIDTH("W"), TEXTWIDTH("i")) << "font " << font;
  }
}

// The capitals stand on the baseline: TEXTHEIGHT below the point for top justification,
// half of it for centre, on the point for bottom. Horizontally the ink lies within the
// advance box, placed as for the bitmap font.
TEST_F(StrokeText, CapitalsStandOnTheBaselineOfTheJustification) {
  const int x = 320, y = 240;
  for (int font : FONTS)
    for (int h : {LEFTTEXT, CENTERTEXT, RIGHTTEXT})
      for (int v : {BOTTOMTEXT, CENTERTEXT, TOPTEXT}) {
        SCOPED_TRACE(testing::Message() << "font " << font << " justify " << h << "/" << v);
        SETTEXTSTYLE(font, HORIZDIR, 6);
        const int height = TEXTHEIGHT("HIH"), width = TEXTWIDTH("HIH");
        Box b = draw(font, 6, h, v, x, y, "HIH");
        // With height 51 the baseline is at 291 for top, 240 + 25 = 265 for centre and 240 for
        // bottom justification.
        int baseline = v == TOPTEXT ? y + height : v == CENTERTEXT ? y + height / 2 : y;
        int start = h == LEFTTEXT ? x : h == CENTERTEXT ? x - width / 2 : x - width;
        EXPECT_EQ(b.bottom, baseline);
        // Capitals are three quarters of the height (the rest is for descenders).
        EXPECT_NEAR(baseline - b.top, height * 3 / 4, 2);
        // The advance box is half open: ink may touch `start` but has to end before start + width.
        EXPECT_GE(b.left, start);
        EXPECT_LT(b.right, start + width);
      }
}

// Neighbouring codes with telling shapes: a glyph taken from the wrong line shows here.
TEST_F(StrokeText, GlyphsBelongToTheirCharacters) {
  const int y = 240;
  for (int font : FONTS) {
    SCOPED_TRACE(testing::Message() << "font " << font);
    SETTEXTSTYLE(font, HORIZDIR, 10);
    // The largest size keeps the shapes far apart. For the first font the height is 124 and `cap`
    // is 93, so the hyphen must lie strictly between rows 171 and 217, while the comma has to
    // reach below 242.
    const int height = TEXTHEIGHT("x"), cap = height * 3 / 4;
    Box comma = draw(font, 10, LEFTTEXT, BOTTOMTEXT, 100, y, ",");
    Box hyphen = draw(font, 10, LEFTTEXT, BOTTOMTEXT, 100, y, "-");
    Box period = draw(font, 10, LEFTTEXT, BOTTOMTEXT, 100, y, ".");
    Box quote = draw(font, 10, LEFTTEXT, BOTTOMTEXT, 100, y, "'");
    Box space = draw(font, 10, LEFTTEXT, BOTTOMTEXT, 100, y, " ");
    EXPECT_GT(comma.bottom, y + 2) << "comma " << comma;
    EXPECT_LT(hyphen.bottom, y - cap / 4) << "hyphen " << hyphen;
    EXPECT_GT(hyphen.top, y - cap * 3 / 4) << "hyphen " << hyphen;
    EXPECT_NEAR(period.bottom, y, 1) << "period " << period;
    EXPECT_LT(period.top, y) << "period " << period;
    EXPECT_GT(period.top, y - cap / 3) << "period " << period;
    EXPECT_LT(quote.top, y - cap * 2 / 3) << "quote " << quote;
    EXPECT_TRUE(space.empty()) << "space " << space;
  }
}

struct Banner {
  machine::Adapter adapter;
  int driver, mode, size;
};

// The game-over banner of each screen group, centred on the middle of the screen.
TEST_F(StrokeText, GameOverIsCentredOnEveryScreen) {
  const Banner banners[] = {{machine::Adapter::vga, VGA, 2, 7},
                            {machine::Adapter::ega, EGA, 1, 5},
                            {machine::Adapter::cga, CGA, 1, 4}};
  for (const Banner& b : banners) {
    SCOPED_TRACE(testing::Message() << "driver " << b.driver << " size " << b.size);
    enter(b.adapter, b.driver, b.mode);
    // The colour 15 set by enter() is beyond the four colours of the CGA mode, so the banner takes
    // the highest colour of each screen.
    SETCOLOR(GETMAXCOLOR());
    // Integer halves, as on the CGA screen where 319 / 2 = 159 and 199 / 2 = 99. The horizontal
    // check allows 2 pixels because the ink does not fill the advance box evenly.
    const int x = GETMAXX() / 2, y = GETMAXY() / 2;
    Box ink = draw(TRIPLEXFONT, b.size, CENTERTEXT, CENTERTEXT, x, y, "GAME OVER");
    const int height = TEXTHEIGHT("GAME OVER");
    ASSERT_FALSE(ink.empty());
    EXPECT_GT(ink.left, 0);
    EXPECT_LT(ink.right, GETMAXX());
    EXPECT_NEAR((ink.left + ink.right) / 2.0, x, 2.0) << ink;
    // Centring applies to the full text height, not to the ink, so the capitals end half a height
    // below the middle: 99 + 31 / 2 = 114 on CGA.
    EXPECT_EQ(ink.bottom, y + height / 2) << ink;
    EXPECT_GE(ink.top, y - height / 2) << ink;
    EXPECT_GT(ink.width(), 4 * height) << ink;
  }
}

TEST_F(StrokeText, Size7BannerOnVgaLiesWellInsideTheScreen) {
  Box ink = draw(TRIPLEXFONT, 7, CENTERTEXT, CENTERTEXT, 320, 240, "GAME OVER");
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 320, 2.0) << ink;
  EXPECT_GT(ink.left, 40) << ink;
  EXPECT_LT(ink.right, 600) << ink;
  // The height at size 7 is 62, so the text box extends 31 rows above and below the middle.
  EXPECT_GE(ink.top, 240 - 31) << ink;
  EXPECT_EQ(ink.bottom, 240 + 31) << ink;
}

TEST_F(StrokeText, StrokesAreSolidInTheCurrentColourEvenInXorMode) {
  SETCOLOR(12);
  // The same text is drawn twice: with a real XOR the second pass would erase the first and leave
  // no ink.
  SETWRITEMODE(XORPUT);
  SETTEXTSTYLE(GOTHICFONT, HORIZDIR, 4);
  SETTEXTJUSTIFY(LEFTTEXT, TOPTEXT);
  OUTTEXTXY(10, 10, "Lumenjoust");
  OUTTEXTXY(10, 10, "Lumenjoust");
  int colors = 0;
  Box ink = ink_box(&colors);
  ASSERT_FALSE(ink.empty());
  EXPECT_EQ(colors, 1);
  bool red = false;
  // The bottom row of the box holds ink by definition. Finding colour 12 there shows which colour
  // was used, which the count of one colour cannot tell.
  for (int x = ink.left; x <= ink.right; ++x) red |= pixel_at(x, ink.bottom) == 12;
  EXPECT_TRUE(red);
}

TEST_F(StrokeText, VerticalTextReadsUpward) {
  const int x = 320, y = 240;
  for (int font : FONTS) {
    SCOPED_TRACE(testing::Message() << "font " << font);
    Box across = draw(font, 5, LEFTTEXT, TOPTEXT, x, y, "Up");
    CLEARDEVICE();
    SETTEXTSTYLE(font, VERTDIR, 5);
    OUTTEXTXY(x, y, "Up");
    Box up = ink_box();
    // Turned counter-clockwise about (x, y): right becomes up, down becomes right.
    EXPECT_NEAR(up.left, x + (across.top - y), 1) << up;
    // The sides change roles in the turn: the bottom of the horizontal text becomes the right side
    // and its right end becomes the top. One pixel of rounding is allowed because only the boxes
    // are compared, not the dots.
    EXPECT_NEAR(up.right, x + (across.bottom - y), 1) << up;
    EXPECT_NEAR(up.top, y - (across.right - x), 1) << up;
    EXPECT_NEAR(up.bottom, y - (across.left - x), 1) << up;
    // The U comes first, at the bottom, and the p above it.
    CLEARDEVICE();
    OUTTEXTXY(x, y, "U");
    Box u = ink_box();
    // The U alone must end on the same row as "Up" and start lower on the screen, which means a
    // larger y. Text running downward would fail here.
    EXPECT_EQ(u.bottom, up.bottom);
    EXPECT_GT(u.top, up.top + 5);
  }
}

TEST_F(StrokeText, StrokesAreClippedToTheViewport) {
  // The viewport is 201 pixels wide and the banner at this size is more than 4 * 62 = 248, so it
  // must be cut on the right. Drawing at (0, 0) lands on (100, 100), which also relies on
  // CLEARDEVICE in draw() keeping the viewport.
  SETVIEWPORT(100, 100, 300, 300, true);
  Box ink = draw(TRIPLEXFONT, 7, LEFTTEXT, TOPTEXT, 0, 0, "GAME OVER");
  EXPECT_GE(ink.left, 100);
  EXPECT_LE(ink.left, 110);
  EXPECT_GE(ink.top, 100);
  EXPECT_LE(ink.right, 300);
  // Ink close to the right edge shows that the text was cut there and not dropped as a whole.
  EXPECT_GE(ink.right, 290);
  EXPECT_LE(ink.bottom, 300);
}

}  // namespace
