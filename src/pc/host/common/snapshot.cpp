/*
 * Turns the machine's video state into indexed pictures, PNG files and plain text. render_screen()
 * picks the text or graphics renderer by the current mode, and both return a Picture with its own
 * copy of pixels and palette, so write_png() needs nothing from the machine. The text functions
 * read the cell memory directly, a character byte and then an attribute byte per cell, without
 * checking the mode.
 */
#include "pc/host/common/snapshot.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include "pc/machine/devices/cp437.h"
#include "pc/machine/devices/memory.h"
#include "pc/machine/devices/textfont.h"
#include "pc/machine/devices/video.h"

namespace host {
namespace {

constexpr int COLUMNS = machine::TEXT_COLUMNS, ROWS = machine::TEXT_ROWS;
constexpr int CELL_WIDTH = machine::TEXT_CELL_WIDTH, CELL_HEIGHT = machine::TEXT_CELL_HEIGHT;

// The cursor's scan lines within the 16-line cell, or false when it is hidden.
bool cursor_lines(const machine::TextCursor& cursor, int& first, int& last) {
  if (cursor.start > cursor.end) return false;
  if (cursor.end <= 7) {  // a CGA-style shape, which the VGA BIOS scales to its cell
    first = cursor.start * 2;
    last = cursor.end * 2 + 1;
  } else {
    first = cursor.start;
    last = std::min<int>(cursor.end, CELL_HEIGHT - 1);
  }
  // Fails when the shape starts below the cell: start 16 and end 20 give last = 15.
  return first <= last;
}

}  // namespace

bool text_cursor_box(CursorBox& box) {
  const machine::Video& video = machine::video();
  const machine::TextCursor& cursor = video.cursor;
  int first, last;
  // The position is tested before the cell is read below, and cursor_lines() comes last, so first
  // and last are set whenever the box is filled in.
  if (video.graphics || cursor.x < 0 || cursor.x >= COLUMNS || cursor.y < 0 || cursor.y >= ROWS ||
      !cursor_lines(cursor, first, last))
    return false;
  box = {cursor.x * CELL_WIDTH, cursor.y * CELL_HEIGHT + first, CELL_WIDTH, last - first + 1,
         uint8_t(machine::text_cells()[2 * (cursor.y * COLUMNS + cursor.x) + 1] & 0x0F)};
  return true;
}

namespace {

Picture render_text(bool blink_off, bool cursor_on) {
  Picture p;
  p.width = COLUMNS * CELL_WIDTH;
  p.height = ROWS * CELL_HEIGHT;
  p.index.assign(size_t(p.width) * p.height, 0);
  std::copy(machine::TEXT_PALETTE, machine::TEXT_PALETTE + 16, p.palette);
  p.palette_size = 16;

  const uint8_t* cells = machine::text_cells();
  for (int row = 0; row < ROWS; ++row) {
    for (int col = 0; col < COLUMNS; ++col) {
      uint8_t code = cells[2 * (row * COLUMNS + col)];
      uint8_t attr = cells[2 * (row * COLUMNS + col) + 1];
      uint8_t bg = (attr >> 4) & 7;  // bit 7 is blink, as the VGA has it after reset
      // Giving a blinking character its background colour hides it: attribute 0x9E has background
      // 1 and foreground 14, or 1 while blinked off.
      uint8_t fg = (attr & 0x80) && blink_off ? bg : attr & 0x0F;
      bool line_graphics = code >= 0xC0 && code <= 0xDF;  // their ninth column joins the next cell
      const uint8_t* glyph = machine::TEXT_FONT_8X16[code];
      for (int y = 0; y < CELL_HEIGHT; ++y) {
        uint8_t* out = &p.index[size_t(row * CELL_HEIGHT + y) * p.width + col * CELL_WIDTH];
        for (int x = 0; x < 8; ++x) out[x] = (glyph[y] & (0x80 >> x)) ? fg : bg;
        // The font has eight columns; the ninth repeats the eighth for line graphics and is
        // background for the rest, which keeps letters apart.
        out[8] = line_graphics && (glyph[y] & 1) ? fg : bg;
      }
    }
  }

  // Drawn after the cells so that it covers the glyph; text_cursor_box() has already kept the box
  // inside the picture.
  CursorBox box;
  if (cursor_on && text_cursor_box(box))
    for (int y = box.y; y < box.y + box.h; ++y)
      std::fill_n(&p.index[size_t(y) * p.width + size_t(box.x)], box.w, box.colour);
  return p;
}

Picture render_graphics() {
  const machine::Video& v = machine::video();
  Picture p;
  // All 256 entries are copied, whatever the mode uses, so palette_size can be raised below
  // without filling in more.
  std::copy(v.gfx.palette, v.gfx.palette + 256, p.palette);
  if (v.gfx.cga_layout) {
    p.width = machine::CGA_WIDTH;
    p.height = machine::CGA_HEIGHT;
    p.index.resize(size_t(p.width) * p.height);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        uint8_t byte = machine::MEM(machine::TEXT_SEGMENT, machine::cga_offset(x, y));
        p.index[size_t(y) * p.width + x] = (byte >> machine::cga_shift(x)) & 3;
      }
  } else {
    p.width = v.gfx.width;
    p.height = v.gfx.height;
    p.index.assign(size_t(p.width) * p.height, 0);
    // Copies no more than both buffers hold; pixels without a source stay colour 0.
    std::copy_n(v.gfx.pixels.begin(), std::min(p.index.size(), v.gfx.pixels.size()), p.index.begin());
  }
  p.palette_size = v.gfx.colours > 0 ? v.gfx.colours : 2;
  // A colour number the mode cannot show must still have a palette entry.
  if (!p.index.empty() && *std::max_element(p.index.begin(), p.index.end()) >= p.palette_size)
    p.palette_size = 256;
  return p;
}

}  // namespace

Picture render_screen(bool blink_off, bool cursor_on) {
  if (!machine::video().graphics) return render_text(blink_off, cursor_on);
  return render_graphics();
}

bool write_png(const std::string& path, const Picture& picture) {
  // Checked before the file is opened, so a malformed picture does not truncate an existing file.
  // The size test also keeps the row pointers below within the index.
  if (picture.width <= 0 || picture.height <= 0 || picture.palette_size < 1 ||
      picture.palette_size > 256 || picture.index.size() != size_t(picture.width) * picture.height)
    return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Also reached when png itself is null, which the destroy call accepts.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(f);
    return false;
  }
  png_color colours[256];
  for (int i = 0; i < picture.palette_size; ++i) {
    colours[i].red = uint8_t(picture.palette[i] >> 16);
    colours[i].green = uint8_t(picture.palette[i] >> 8);
    colours[i].blue = uint8_t(picture.palette[i]);
  }
  // libpng reports errors by longjmp; nothing with a destructor lives across this point.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  // At 8 bits per pixel a PNG row has the same layout as a row of the index, so rows are written
  // without conversion.
  png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours, picture.palette_size);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y)
    png_write_row(png, &picture.index[size_t(y) * picture.width]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may fail to reach the disk only at closing, so that result decides success.
  return std::fclose(f) == 0;
}

std::string screen_text() {
  const uint8_t* cells = machine::text_cells();
  std::string text;
  for (int row = 0; row < ROWS; ++row) {
    for (int col = 0; col < COLUMNS; ++col) text += machine::cp437_to_utf8(cells[2 * (row * COLUMNS + col)]);
    text += '\n';
  }
  return text;
}

// Trims twice: each line to its last visible character, then the whole text to its last line with
// one. Blank lines between others stay: "AB" on row 0 and "C" on row 2 give "AB", an empty line
// and "C". A blank screen gives an empty string.
std::string console_text() {
  std::string text;
  size_t kept = 0;  // the length up to the last line that holds anything
  for (int row = 0; row < ROWS; ++row) {
    std::string line;
    size_t used = 0;
    for (int col = 0; col < COLUMNS; ++col) {
      const uint8_t c = machine::text_cells()[2 * (row * COLUMNS + col)];
      line += machine::cp437_to_utf8(c);
      // Measured in bytes after the append, since one character may take several in UTF-8; a count
      // of columns would cut the line short.
      if (c != ' ' && c != 0) used = line.size();
    }
    line.resize(used);
    text += line + '\n';
    if (used) kept = text.size();
  }
  text.resize(kept);
  return text;
}

std::string screen_attributes() {
  static const char HEX[] = "0123456789abcdef";
  const uint8_t* cells = machine::text_cells();
  std::string text;
  for (int row = 0; row < ROWS; ++row) {
    for (int col = 0; col < COLUMNS; ++col) {
      uint8_t attr = cells[2 * (row * COLUMNS + col) + 1];
      // The high digit comes first, so attribute 0x1F reads "1f": background, then foreground.
      text += HEX[attr >> 4];
      text += HEX[attr & 15];
    }
    text += '\n';
  }
  return text;
}

}  // namespace host
