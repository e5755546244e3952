/*
 * Checks the 8x16 and 8x8 bitmap fonts, one byte per row with the leftmost pixel in bit 7, and the
 * code page 437 tables. Small helpers reduce a glyph to a few facts: whether it is blank, how many
 * separate runs of rows or columns it uses, how many pixels stand in a column. Most shape tests
 * compare these facts or whether two glyphs' bytes differ, so a redrawn font passes if its
 * characters keep their form.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "pc/machine/devices/cp437.h"
#include "pc/machine/devices/textfont.h"

namespace {

using machine::FONT_8X8;
using machine::TEXT_FONT_8X16;

bool blank(const uint8_t* rows, int height) {
  for (int i = 0; i < height; ++i)
    if (rows[i]) return false;
  return true;
}

// Separate runs of non-empty rows: a double horizontal line has two, a single one has one.
int row_runs(const uint8_t* rows, int height) {
  int runs = 0;
  // A run is counted at its first row: rows 00, FF, 00, FF give 2. The i == 0 test must come
  // first, as it keeps rows[-1] from being read.
  for (int i = 0; i < height; ++i)
    if (rows[i] && (i == 0 || !rows[i - 1])) ++runs;
  return runs;
}

// Separate runs of columns used by any row: a double vertical line has two.
int column_runs(const uint8_t* rows, int height) {
  uint8_t used = 0;
  // ORing the rows projects the glyph onto one byte, so 0x24 (columns 2 and 5) gives two runs.
  for (int i = 0; i < height; ++i) used |= rows[i];
  int runs = 0;
  for (int x = 0; x < 8; ++x) {
    bool on = used & (0x80 >> x), before = x > 0 && (used & (0x80 >> (x - 1)));
    if (on && !before) ++runs;
  }
  return runs;
}

int pixels_in_column(const uint8_t* rows, int height, int x) {
  int n = 0;
  for (int i = 0; i < height; ++i) n += (rows[i] >> (7 - x)) & 1;
  return n;
}

TEST(TextFont, EveryCodeHasAGlyphExceptTheBlanks) {
  for (int code = 0; code < 256; ++code) {
    bool expect_blank = code == 0 || code == 0x20 || code == 0xFF;
    EXPECT_EQ(blank(TEXT_FONT_8X16[code], 16), expect_blank) << "8x16 code " << code;
    EXPECT_EQ(blank(FONT_8X8[code], 8), expect_blank) << "8x8 code " << code;
  }
}

TEST(TextFont, DoubleLineBoxGlyphsAreDouble) {
  // Single-line fonts alias the double lines to the single ones; these must not be.
  struct Pair { uint8_t double_line, single_line; };
  for (Pair p : {Pair{0xC9, 0xDA}, Pair{0xCD, 0xC4}, Pair{0xBB, 0xBF}, Pair{0xBA, 0xB3},
                 Pair{0xC8, 0xC0}, Pair{0xBC, 0xD9}}) {
    EXPECT_NE(0, std::memcmp(TEXT_FONT_8X16[p.double_line], TEXT_FONT_8X16[p.single_line], 16))
        << std::hex << int(p.double_line);
    EXPECT_NE(0, std::memcmp(FONT_8X8[p.double_line], FONT_8X8[p.single_line], 8))
        << std::hex << int(p.double_line);
  }
  // A glyph can differ from its single-line partner and still have one stroke, so the strokes are
  // counted: across the rows for horizontal lines, across the columns for vertical ones.
  EXPECT_EQ(row_runs(TEXT_FONT_8X16[0xCD], 16), 2);
  EXPECT_EQ(row_runs(TEXT_FONT_8X16[0xC4], 16), 1);
  EXPECT_EQ(column_runs(TEXT_FONT_8X16[0xBA], 16), 2);
  EXPECT_EQ(column_runs(TEXT_FONT_8X16[0xB3], 16), 1);
  EXPECT_EQ(row_runs(FONT_8X8[0xCD], 8), 2);
  EXPECT_EQ(column_runs(FONT_8X8[0xBA], 8), 2);
}

// A triangle is tallest at its base, so comparing column 0 with column 6 gives its direction
// without fixing its exact drawing.
TEST(TextFont, TrianglesPointTheRightWay) {
  // 10h points right (wide at the left), 11h left.
  for (auto [rows, height] : {std::pair{TEXT_FONT_8X16[0x10], 16}, std::pair{FONT_8X8[0x10], 8}})
    EXPECT_GT(pixels_in_column(rows, height, 0), pixels_in_column(rows, height, 6));
  for (auto [rows, height] : {std::pair{TEXT_FONT_8X16[0x11], 16}, std::pair{FONT_8X8[0x11], 8}})
    EXPECT_LT(pixels_in_column(rows, height, 0), pixels_in_column(rows, height, 6));
}

TEST(TextFont, LettersAreDistinct) {
  EXPECT_FALSE(blank(TEXT_FONT_8X16['A'], 16));
  EXPECT_NE(0, std::memcmp(TEXT_FONT_8X16['A'], TEXT_FONT_8X16['B'], 16));
  EXPECT_NE(0, std::memcmp(FONT_8X8['A'], FONT_8X8['B'], 8));
  // The full block fills its whole cell.
  for (int row = 0; row < 16; ++row) EXPECT_EQ(TEXT_FONT_8X16[0xDB][row], 0xFF);
}

TEST(Cp437, GraphicCharactersAndUtf8) {
  struct Case { uint8_t code; char32_t unicode; const char* utf8; };
  // Code 0 is the one case where the two tables part: it maps to U+0000, but its text is a space.
  const Case cases[] = {
      {0x00, 0x0000, " "},       {0x01, 0x263A, "\u263A"}, {0x10, 0x25BA, "\u25BA"},
      {0x1F, 0x25BC, "\u25BC"},  {0x41, 0x0041, "A"},      {0x7F, 0x2302, "\u2302"},
      {0x82, 0x00E9, "\u00E9"},  {0x9E, 0x20A7, "\u20A7"}, {0xB2, 0x2593, "\u2593"},
      {0xC9, 0x2554, "\u2554"},  {0xCD, 0x2550, "\u2550"}, {0xE1, 0x00DF, "\u00DF"},
      {0xF0, 0x2261, "\u2261"},  {0xFF, 0x00A0, "\u00A0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(machine::CP437_TO_UNICODE[c.code], c.unicode) << std::hex << int(c.code);
    EXPECT_EQ(machine::cp437_to_utf8(c.code), c.utf8) << std::hex << int(c.code);
  }
}

// 00h, 20h and FFh all look blank in the fonts, yet must map to different characters.
TEST(Cp437, NoTwoCodesShareACharacter) {
  for (int a = 0; a < 256; ++a)
    for (int b = a + 1; b < 256; ++b)
      EXPECT_NE(machine::CP437_TO_UNICODE[a], machine::CP437_TO_UNICODE[b]) << a << " " << b;
}

}  // namespace
