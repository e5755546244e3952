#include "pc/programs/terminal_glyphs.h"

#include <cstdint>
#include <string>
#include <vector>

#include <vterm.h>

#include "pc/machine/devices/cp437.h"

namespace programs {
namespace {

constexpr char32_t UNICODE_END = 0x110000;
constexpr int PROBE_COLUMNS = 4;

// "a" and the character at the start of a line of a terminal of its own: a combining mark
// joins the a in its cell, any other character takes the cells after it.
int probe(char32_t character) {
  static VTerm* const vt = [] {
    VTerm* t = vterm_new(1, PROBE_COLUMNS);
    vterm_set_utf8(t, 1);
    vterm_screen_reset(vterm_obtain_screen(t), 1);
    return t;
  }();
  std::string bytes = "\x1b[H\x1b[2Ka";
  machine::append_utf8(bytes, character);
  vterm_input_write(vt, bytes.data(), bytes.size());
  VTermScreen* screen = vterm_obtain_screen(vt);
  VTermScreenCell first{}, second{};
  vterm_screen_get_cell(screen, VTermPos{0, 0}, &first);
  if (first.chars[1] == character) return 0;
  vterm_screen_get_cell(screen, VTermPos{0, 1}, &second);
  return second.chars[0] == character && second.width == 2 ? 2 : 1;
}

}  // namespace

int glyph_width(char32_t character) {
  if (character < 0x80 || character >= UNICODE_END) return 1;
  // Two bits a character, 0 until asked: the width plus one.
  static std::vector<uint8_t> known(UNICODE_END / 4);
  uint8_t& slot = known[character / 4];
  const int shift = int(character % 4) * 2;
  int entry = slot >> shift & 3;
  if (entry == 0) {
    entry = probe(character) + 1;
    slot = uint8_t(slot | entry << shift);
  }
  return entry - 1;
}

}  // namespace programs
