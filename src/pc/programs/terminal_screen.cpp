/*
 * Translates between libvterm's cell grid and the text screen's pairs of character and attribute
 * bytes. show_terminal goes cell by cell, turning Unicode into code page 437 and colours with
 * their flags into one attribute byte; screen_as_terminal_output goes the other way and writes
 * cursor moves, SGR sequences and UTF-8. Both directions use the same colour swap, so a colour
 * written out comes back under the same number.
 */
#include "pc/programs/terminal_screen.h"

#include <algorithm>

#include "pc/machine/devices/cp437.h"
#include "pc/machine/devices/video.h"

namespace programs {
namespace {

constexpr int COLUMNS = machine::TEXT_COLUMNS, ROWS = machine::TEXT_ROWS;

// Terminal colours count red, green, blue from bit 0; the display adapter from bit 2.
int adapter_colour(int terminal_index) {
  // Bits 0 and 2 change places, bits 1 and 3 stay: terminal red 1 becomes adapter 4. The swap is
  // its own inverse, which is why terminal_index can simply call it.
  return (terminal_index & 8) | (terminal_index & 2) | (terminal_index & 1) << 2 |
         (terminal_index & 4) >> 2;
}
int terminal_index(int adapter_colour_number) { return adapter_colour(adapter_colour_number); }

int nearest_colour(const VTermColor& rgb, int count) {
  int best = 0;
  long best_distance = -1;
  for (int c = 0; c < count; ++c) {
    const uint32_t p = machine::TEXT_PALETTE[c];
    const long dr = long(rgb.rgb.red) - long(p >> 16 & 0xFF);
    const long dg = long(rgb.rgb.green) - long(p >> 8 & 0xFF);
    const long db = long(rgb.rgb.blue) - long(p & 0xFF);
    const long distance = dr * dr + dg * dg + db * db;
    // Strictly less, so of two equally near colours the lower number wins.
    if (best_distance < 0 || distance < best_distance) best = c, best_distance = distance;
  }
  return best;
}

int colour_number(const VTermScreen* screen, VTermColor colour, bool background) {
  if (!background && VTERM_COLOR_IS_DEFAULT_FG(&colour)) return 7;
  if (background && VTERM_COLOR_IS_DEFAULT_BG(&colour)) return 0;
  if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16)
    return adapter_colour(colour.indexed.idx) & (background ? 7 : 15);
  // Converts in place, which touches only this function's own copy of the colour.
  vterm_screen_convert_color_to_rgb(screen, &colour);
  return nearest_colour(colour, background ? 8 : 16);
}

std::string sgr_of(uint8_t attribute) {
  if (attribute == 0x07) return "\x1b[0m";
  const int fg = attribute & 15, bg = attribute >> 4 & 7;
  // The leading 0 clears what the previous attribute set, blink included. Attribute 1Eh gives
  // 0;93;44: yellow 14 is 90 + 3, blue 1 is 40 + 4.
  std::string s = "\x1b[0;";
  s += std::to_string((fg & 8 ? 90 : 30) + terminal_index(fg & 7));
  s += ";" + std::to_string(40 + terminal_index(bg));
  if (attribute & 0x80) s += ";5";
  return s + "m";
}

}  // namespace

uint8_t text_attribute(const VTermScreen* screen, const VTermScreenCell& cell) {
  int fg = colour_number(screen, cell.fg, false);
  int bg = colour_number(screen, cell.bg, true);
  // Bold must come before the swap, as it belongs to the text colour. Bold default text in reverse
  // goes from 15 on 0 to 0 on 15, and the mask makes that 0 on 7 (70h); without it the bright bit
  // would land on the blink bit.
  if (cell.attrs.bold) fg |= 8;
  if (cell.attrs.reverse) {
    std::swap(fg, bg);
    bg &= 7;
  }
  return uint8_t(bg << 4 | fg | (cell.attrs.blink ? 0x80 : 0));
}

void show_terminal(VTerm* vt) {
  VTermScreen* screen = vterm_obtain_screen(vt);
  uint8_t* cells = machine::text_cells();
  for (int row = 0; row < ROWS; ++row) {
    for (int col = 0; col < COLUMNS; ++col) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen, VTermPos{row, col}, &cell);
      const char32_t u = cell.chars[0];
      int code = ' ';
      if (u != 0 && u != char32_t(-1)) {  // -1: the right half of a wide character
        code = machine::unicode_to_cp437(u);
        if (code < 0 || cell.width > 1) code = STAND_IN_CHARACTER;
      }
      uint8_t* at = cells + 2 * (row * COLUMNS + col);
      at[0] = uint8_t(code);
      at[1] = text_attribute(screen, cell);
    }
  }
  VTermPos cursor{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt), &cursor);
  machine::TextCursor& text_cursor = machine::video().cursor;
  text_cursor.x = std::clamp(cursor.col, 0, COLUMNS - 1);
  text_cursor.y = std::clamp(cursor.row, 0, ROWS - 1);
  machine::mark_video_changed();
}

std::string screen_as_terminal_output() {
  const uint8_t* cells = machine::text_cells();
  std::string out;
  for (int row = 0; row < ROWS; ++row) {
    const uint8_t* line = cells + 2 * row * COLUMNS;
    int last = COLUMNS - 1;  // blanks in the default colours at the end are left out
    while (last >= 0 && (line[2 * last] == ' ' || line[2 * last] == 0) &&
           line[2 * last + 1] == 0x07)
      --last;
    // A row left out stays blank only because the receiving terminal is fresh.
    if (last < 0) continue;
    out += "\x1b[" + std::to_string(row + 1) + ";1H";
    // No attribute byte equals -1, so each row written starts with its own SGR sequence.
    int attribute = -1;
    for (int col = 0; col <= last; ++col) {
      if (line[2 * col + 1] != attribute) {
        attribute = line[2 * col + 1];
        out += sgr_of(uint8_t(attribute));
      }
      out += machine::cp437_to_utf8(line[2 * col]);
    }
  }
  const machine::TextCursor& cursor = machine::video().cursor;
  out += "\x1b[0m\x1b[" + std::to_string(cursor.y + 1) + ";" + std::to_string(cursor.x + 1) + "H";
  return out;
}

}  // namespace programs
