/*
 * Checks how the emulated video memory becomes a picture, a text dump and a PNG file. The text
 * tests put character cells straight into memory, and the graphics tests set up the video state by
 * hand; both then compare what render_screen or the text functions make of it. The PNG tests write
 * a picture, read it back with libpng and compare size, palette and pixels. The video state is
 * shared by the whole process, so tests that change it go back to text mode when they end.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "pc/host/common/snapshot.h"
#include "pc/machine/devices/memory.h"
#include "pc/machine/devices/textfont.h"
#include "pc/machine/devices/video.h"

namespace {

using host::Picture;
using host::render_screen;

// Each test starts on a cleared text screen without a cursor, since a cursor would add foreground
// pixels to the cell it stands in.
class TextScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    machine::set_text_mode();
    hide_cursor();
  }
  void TearDown() override { machine::set_text_mode(); }

  // A cell is two bytes, the character and then its attribute, with 80 cells to a row: column 79
  // of row 24 is at 2 * (24 * 80 + 79) = 3998. The position is not checked, so callers must stay
  // within 80 by 25.
  static void put(int col, int row, uint8_t code, uint8_t attr) {
    machine::text_cells()[2 * (row * 80 + col)] = code;
    machine::text_cells()[2 * (row * 80 + col) + 1] = attr;
  }
  static void hide_cursor() {
    machine::video().cursor.start = 0x20;
    machine::video().cursor.end = 0;
  }
  // Pixels are stored row by row, one palette index to a byte.
  static uint8_t at(const Picture& p, int x, int y) { return p.index[size_t(y) * p.width + x]; }
};

TEST_F(TextScreen, CellsAreGlyphsInTheirColours) {
  put(79, 24, 'A', 0x1E);  // yellow on blue, in the last cell
  // 80 cells of 9 pixels make the width of 720, and 25 rows of 16 lines the height of 400.
  Picture p = render_screen();
  ASSERT_EQ(p.width, 720);
  ASSERT_EQ(p.height, 400);
  ASSERT_EQ(p.palette_size, 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p.palette[i], machine::TEXT_PALETTE[i]);
  const uint8_t* glyph = machine::TEXT_FONT_8X16['A'];
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 9; ++x) {
      // The top bit of a font byte is the leftmost pixel. The font has only eight columns, so the
      // ninth is background for a letter.
      bool on = x < 8 && (glyph[y] & (0x80 >> x));
      ASSERT_EQ(at(p, 79 * 9 + x, 24 * 16 + y), on ? 14 : 1) << x << "," << y;
    }
  // The cleared screen around it: light grey on black, so only background pixels.
  EXPECT_EQ(at(p, 78 * 9 + 8, 24 * 16 + 5), 0);
  EXPECT_EQ(at(p, 0, 0), 0);
}

TEST_F(TextScreen, NinthColumnRepeatsOnlyForLineGraphics) {
  // Codes C0h..DFh repeat their eighth column; others (even with it set) show background.
  struct Case { uint8_t code; bool repeats; };
  const Case cases[] = {{0xC4, true}, {0xDB, true}, {0xC0, true}, {'H', false}, {0xB2, false}, {0xB0, false}};
  int col = 0;
  for (const Case& c : cases) put(col++, 2, c.code, 0x4F);  // white on red
  Picture p = render_screen();
  col = 0;
  for (const Case& c : cases) {
    const uint8_t* glyph = machine::TEXT_FONT_8X16[c.code];
    bool tested_lit = false;
    for (int y = 0; y < 16; ++y) {
      // Bit 0 of a font byte is the eighth column, the one that may be repeated.
      bool eighth = glyph[y] & 1;
      uint8_t expected = c.repeats && eighth ? 15 : 4;
      EXPECT_EQ(at(p, col * 9 + 8, 2 * 16 + y), expected) << std::hex << int(c.code) << " row " << y;
      tested_lit |= eighth;
    }
    // Makes sure the chosen glyphs do light their eighth column. If B0h or B2h had it empty, a
    // ninth column showing background would prove nothing.
    if (c.code != 'H') {
      EXPECT_TRUE(tested_lit) << "glyph without its eighth column: " << int(c.code);
    }
    ++col;
  }
}

TEST_F(TextScreen, BlinkingCharactersHaveTwoPhases) {
  // 9Ch splits into the blink bit, background 1 and foreground 12. In the phase where blinking
  // characters are hidden, the full block therefore shows colour 1, while the cell beside it keeps
  // 12.
  put(10, 5, 0xDB, 0x9C);  // blinking light red on blue (bit 7 is blink, not bright background)
  put(11, 5, 0xDB, 0x1C);  // the same without blink
  Picture on = render_screen(false);
  Picture off = render_screen(true);
  EXPECT_EQ(at(on, 10 * 9 + 3, 5 * 16 + 3), 12);
  EXPECT_EQ(at(off, 10 * 9 + 3, 5 * 16 + 3), 1);
  EXPECT_EQ(at(off, 11 * 9 + 3, 5 * 16 + 3), 12);
  // With bit 7 taken for blink, three bits are left for the background, so F0h gives 7 and not 15.
  put(12, 5, ' ', 0xF0);  // blink + background 7: shown as light grey, never white
  EXPECT_EQ(at(render_screen(), 12 * 9, 5 * 16), 7);
}

TEST_F(TextScreen, CursorShapes) {
  struct Case { uint8_t start, end; int first, last; };  // first > last: no cursor
  // When both values are at most 7 they are lines of an 8-line cell and are doubled: 6 to 7
  // becomes 6 * 2 = 12 to 7 * 2 + 1 = 15. A single value above 7 turns the scaling off for both,
  // so 3 to 12 stays as it is.
  const Case cases[] = {
      {6, 7, 12, 15},    // CGA-style shape, scaled to the 16-line cell
      {0, 7, 0, 15},     // full block
      {13, 14, 13, 14},  // VGA shape
      {3, 12, 3, 12},    // one value above 7: lines of the 16-line cell
      {8, 7, 1, 0},      // start after end: hidden
      {0x20, 0, 1, 0},   // the BIOS's "no cursor"
  };
  for (const Case& c : cases) {
    machine::set_text_mode();
    // A space has no lit pixels, so each pixel of colour 14 in this cell must come from the
    // cursor.
    put(5, 3, ' ', 0x2E);  // yellow on green
    machine::video().cursor = {5, 3, c.start, c.end};
    Picture p = render_screen(false, true);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 9; ++x) {
        bool cursor = y >= c.first && y <= c.last;
        ASSERT_EQ(at(p, 5 * 9 + x, 3 * 16 + y), cursor ? 14 : 2)
            << int(c.start) << "-" << int(c.end) << " at " << x << "," << y;
      }
    // And never when the caller asks for the phase without cursor.
    EXPECT_EQ(at(render_screen(false, false), 5 * 9, 3 * 16 + 15), 2);
  }
}

// What stays in the terminal when the window closes on a text screen.
TEST_F(TextScreen, ConsoleTextDropsTrailingBlanksAndBlankRows) {
  // Writes the bytes of the string as PC character codes, not as UTF-8; the text functions turn
  // them into Unicode, as with C9h, which comes out as a box corner.
  const auto write = [](int col, int row, const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) put(col + int(i), row, uint8_t(s[i]), 0x07);
  };
  EXPECT_EQ(host::console_text(), "") << "a blank screen leaves nothing";
  write(0, 1, "Bye ");
  // Code 0 counts as a blank, so this cell does not lengthen the row.
  put(10, 1, 0x00, 0x07);
  write(3, 3, "x\xC9");
  // Empty rows above and between text stay as bare line feeds, which keeps the rows in place;
  // those after the last text are dropped.
  EXPECT_EQ(host::console_text(), "\nBye\n\n   x\u2554\n");
  write(79, 24, "!");
  const std::string all = host::console_text();
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 25);
  // The last 82 characters are the line feed of the row before, 79 blanks, the mark and its own
  // line feed. Blanks in front of a character are kept.
  EXPECT_EQ(all.substr(all.size() - 82), "\n" + std::string(79, ' ') + "!\n")
      << "a cell in the last column counts";
}

// Unlike the console text, these dumps keep all 25 rows and all 80 columns, blanks included, so a
// column in the file is a column on the screen.
TEST_F(TextScreen, TextAndAttributeFiles) {
  put(0, 0, 'H', 0x1F);
  put(1, 0, 'i', 0x9C);
  put(2, 0, 0x00, 0x07);
  put(79, 0, 0xC9, 0xAB);
  put(0, 24, 0x01, 0x70);
  std::string text = host::screen_text();
  std::string attrs = host::screen_attributes();

  std::vector<std::string> lines, attr_lines;
  std::istringstream t(text), a(attrs);
  for (std::string line; std::getline(t, line);) lines.push_back(line);
  for (std::string line; std::getline(a, line);) attr_lines.push_back(line);
  ASSERT_EQ(lines.size(), 25u);
  ASSERT_EQ(attr_lines.size(), 25u);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(attrs.back(), '\n');

  // Code 0 in the third cell is written as a blank. The line has 80 characters but more bytes,
  // since the corner takes three in UTF-8.
  EXPECT_EQ(lines[0], "Hi " + std::string(76, ' ') + "\u2554");
  EXPECT_EQ(lines[1], std::string(80, ' '));
  EXPECT_EQ(lines[24], "\u263A" + std::string(79, ' '));

  std::string grey;
  for (int i = 0; i < 77; ++i) grey += "07";
  // Cells 3 to 78 are 76 untouched cells of two digits each, so 152 digits of the filler are used;
  // with 6 before and 2 after, that makes the full 160.
  EXPECT_EQ(attr_lines[0], "1f9c07" + grey.substr(0, 152) + "ab");
  EXPECT_EQ(attr_lines[24].substr(0, 4), "7007");
  for (const std::string& line : attr_lines) {
    EXPECT_EQ(line.size(), 160u);
    EXPECT_EQ(line.find_first_not_of("0123456789abcdef"), std::string::npos);
  }
}

// There is no common set-up: each test fills in the graphics state it needs, and only the way back
// to text mode is shared.
class GraphicsScreen : public ::testing::Test {
 protected:
  void TearDown() override { machine::set_text_mode(); }
};

// In this layout a byte holds four pixels of two bits, the leftmost in the top bits, and a row
// takes 80 bytes. Even rows start at 0 and odd rows at 2000h, so row y is at (y / 2) * 80 within
// its half.
TEST_F(GraphicsScreen, CgaLayoutIsDecodedFromVideoMemory) {
  machine::Video& v = machine::video();
  v.graphics = true;
  v.bios_mode = 4;
  v.gfx = {};
  v.gfx.cga_layout = true;
  v.gfx.colours = 4;
  v.gfx.palette[1] = 0x55FFFF;
  // Anything already in this memory would be decoded as pixels and upset the count at the end.
  for (uint32_t i = 0; i < 0x4000; ++i) machine::MEM(machine::TEXT_SEGMENT, uint16_t(i)) = 0;
  machine::MEM(machine::TEXT_SEGMENT, 0) = 0x1B;                  // row 0, pixels 0..3 = 0 1 2 3
  // Row 3 is the second odd row, hence one step of 80 past 2000h. Byte 2 begins at pixel 8, and
  // C4h is 11 00 01 00 in binary.
  machine::MEM(machine::TEXT_SEGMENT, 0x2000 + 80 + 2) = 0xC4;    // row 3, pixels 8..11 = 3 0 1 0
  machine::MEM(machine::TEXT_SEGMENT, 80 * 99 + 79) = 0x02;       // row 198, pixel 319 = 2
  machine::MEM(machine::TEXT_SEGMENT, 0x2000 + 80 * 99 + 79) = 0x40;  // row 199, pixel 316 = 1
  Picture p = render_screen();
  ASSERT_EQ(p.width, 320);
  ASSERT_EQ(p.height, 200);
  EXPECT_EQ(p.palette_size, 4);
  EXPECT_EQ(p.palette[1], 0x55FFFFu);
  auto at = [&](int x, int y) { return int(p.index[size_t(y) * 320 + x]); };
  EXPECT_EQ((std::vector<int>{at(0, 0), at(1, 0), at(2, 0), at(3, 0), at(4, 0)}),
            (std::vector<int>{0, 1, 2, 3, 0}));
  EXPECT_EQ((std::vector<int>{at(8, 3), at(9, 3), at(10, 3), at(11, 3)}), (std::vector<int>{3, 0, 1, 0}));
  EXPECT_EQ(at(8, 2), 0);  // the even row above it is elsewhere in memory
  EXPECT_EQ(at(319, 198), 2);
  EXPECT_EQ(at(316, 199), 1);
  // Counting the pixels that are not 0 over the whole picture shows that no byte was also decoded
  // into a second place.
  int lit = 0;
  for (uint8_t i : p.index) lit += i != 0;
  EXPECT_EQ(lit, 3 + 2 + 1 + 1);
}

TEST_F(GraphicsScreen, IndexedPixelsAreCopied) {
  machine::Video& v = machine::video();
  v.graphics = true;
  v.bios_mode = 0x12;
  // Clears what an earlier mode left, above all the CGA layout flag, so that the picture is taken
  // from gfx.pixels.
  v.gfx = {};
  v.gfx.colours = 16;
  v.gfx.width = 640;
  v.gfx.height = 480;
  v.gfx.pixels.assign(640 * 480, 0);
  // The end of the first row and the start of the last one are marked, where a wrong row length
  // would show.
  v.gfx.pixels[639] = 15;
  v.gfx.pixels[640 * 479] = 9;
  Picture p = render_screen();
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 480);
  EXPECT_EQ(p.palette_size, 16);
  EXPECT_EQ(p.index, v.gfx.pixels);
}

// Reads a palette PNG back: false unless it is 8-bit paletted.
bool read_png(const std::string& path, int& width, int& height, std::vector<uint32_t>& palette,
              std::vector<uint8_t>& index) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to the setjmp below. A local changed after setjmp has
  // a sure value after such a jump only if it is volatile.
  volatile bool ok = false;
  // setjmp gives 0 the first time; after an error it returns again with another value, the block
  // is skipped, and the clean-up below runs on both paths.
  if (!setjmp(png_jmpbuf(png))) {
    png_init_io(png, f);
    png_read_info(png, info);
    width = int(png_get_image_width(png, info));
    height = int(png_get_image_height(png, info));
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8) {
      png_colorp colours;
      int count = 0;
      png_get_PLTE(png, info, &colours, &count);
      palette.clear();
      for (int i = 0; i < count; ++i)
        palette.push_back(uint32_t(colours[i].red) << 16 | colours[i].green << 8 | colours[i].blue);
      // The buffer gets its full size first, because each row is read straight into its place; at
      // 8 bits a row is exactly `width` bytes.
      index.assign(size_t(width) * height, 0);
      for (int y = 0; y < height; ++y) png_read_row(png, &index[size_t(y) * width], nullptr);
      png_read_end(png, nullptr);
      ok = true;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return ok;
}

// What a palette PNG holds.
struct Png {
  int width = 0, height = 0;
  std::vector<uint32_t> palette;
  std::vector<uint8_t> index;
};

// PICTURE written as the PNG file NAME in the temporary directory and read back; the file
// is removed. False when either step failed.
bool written_and_read_back(const Picture& picture, const char* name, Png& png) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  // A failed write returns before the removal, so the file is removed only after it was written.
  if (!host::write_png(path, picture)) return false;
  const bool read = read_png(path, png.width, png.height, png.palette, png.index);
  std::filesystem::remove(path);
  return read;
}

TEST(SnapshotPng, RoundTripKeepsPaletteAndIndices) {
  Picture p;
  p.width = 7;
  p.height = 3;
  p.palette_size = 5;
  const uint32_t colours[5] = {0x000000, 0xAA5500, 0x55FFFF, 0x123456, 0xFFFFFF};
  std::copy(colours, colours + 5, p.palette);
  // The indices run 0, 3, 1, 4, 2 and repeat, so each of the five colours is used and neighbouring
  // pixels differ.
  for (int i = 0; i < 21; ++i) p.index.push_back(uint8_t((i * 3) % 5));
  Png png;
  ASSERT_TRUE(written_and_read_back(p, "lumenjoust_snapshot_test.png", png));
  EXPECT_EQ(png.width, 7);
  EXPECT_EQ(png.height, 3);
  EXPECT_EQ(png.palette, std::vector<uint32_t>(colours, colours + 5));
  EXPECT_EQ(png.index, p.index);
}

TEST(SnapshotPng, TextScreenRoundTrip) {
  machine::set_text_mode();
  machine::text_cells()[0] = 'X';
  machine::text_cells()[1] = 0x4E;
  Picture p = render_screen();
  Png png;
  ASSERT_TRUE(written_and_read_back(p, "lumenjoust_snapshot_text.png", png));
  EXPECT_EQ(png.width, 720);
  EXPECT_EQ(png.height, 400);
  // The file holds the whole palette of 16, not just the colours that appear on the screen.
  EXPECT_EQ(png.palette, std::vector<uint32_t>(machine::TEXT_PALETTE, machine::TEXT_PALETTE + 16));
  EXPECT_EQ(png.index, p.index);
  machine::set_text_mode();
}

TEST(SnapshotPng, FailsWithoutWritablePathOrPicture) {
  Picture p;
  // This picture is complete, one index for one pixel, so only the path can make the first write
  // fail.
  p.width = p.height = 1;
  p.index = {0};
  EXPECT_FALSE(host::write_png("/nonexistent-dir/x.png", p));
  p.index.clear();  // size does not match
  EXPECT_FALSE(host::write_png((std::filesystem::temp_directory_path() / "lj_bad.png").string(), p));
}

}  // namespace
