#include "pc/programs/terminal_keys.h"

#include "pc/machine/bios/bios_keys.h"
#include "pc/machine/devices/cp437.h"

namespace programs {
namespace {

struct Extended {
  uint8_t scan;
  VTermKey key;
  int mod;
};

// Extended keys (character 0) by their second code.
constexpr Extended EXTENDED[] = {
    {0x48, VTERM_KEY_UP, 0},           {0x50, VTERM_KEY_DOWN, 0},
    {0x4B, VTERM_KEY_LEFT, 0},         {0x4D, VTERM_KEY_RIGHT, 0},
    {0x47, VTERM_KEY_HOME, 0},         {0x4F, VTERM_KEY_END, 0},
    {0x49, VTERM_KEY_PAGEUP, 0},       {0x51, VTERM_KEY_PAGEDOWN, 0},
    {0x52, VTERM_KEY_INS, 0},          {0x53, VTERM_KEY_DEL, 0},
    {0x73, VTERM_KEY_LEFT, VTERM_MOD_CTRL},     {0x74, VTERM_KEY_RIGHT, VTERM_MOD_CTRL},
    {0x77, VTERM_KEY_HOME, VTERM_MOD_CTRL},     {0x75, VTERM_KEY_END, VTERM_MOD_CTRL},
    {0x84, VTERM_KEY_PAGEUP, VTERM_MOD_CTRL},   {0x76, VTERM_KEY_PAGEDOWN, VTERM_MOD_CTRL},
    {0x0F, VTERM_KEY_TAB, VTERM_MOD_SHIFT},     // Shift+Tab
    {0x01, VTERM_KEY_ESCAPE, VTERM_MOD_ALT},    {0x0E, VTERM_KEY_BACKSPACE, VTERM_MOD_ALT},
    {0x1C, VTERM_KEY_ENTER, VTERM_MOD_ALT},
};

// F1..F10 come in four blocks of second codes, F11 and F12 in pairs.
bool function_key(uint8_t scan, int& number, int& mod) {
  constexpr struct {
    uint8_t first;
    int mod;
  } BLOCKS[] = {{0x3B, 0}, {0x54, VTERM_MOD_SHIFT}, {0x5E, VTERM_MOD_CTRL}, {0x68, VTERM_MOD_ALT}};
  for (const auto& b : BLOCKS) {
    if (scan >= b.first && scan < b.first + 10) {
      number = scan - b.first + 1;
      mod = b.mod;
      return true;
    }
  }
  if (scan >= 0x85 && scan <= 0x8C) {
    number = 11 + (scan - 0x85) % 2;
    constexpr int MODS[] = {0, VTERM_MOD_SHIFT, VTERM_MOD_CTRL, VTERM_MOD_ALT};
    mod = MODS[(scan - 0x85) / 2];
    return true;
  }
  return false;
}

// Alt with a key of the main block: the BIOS gives that key's scan code (the digits and
// - = have codes of their own, 78h..83h, in the order of their keys from 02h).
char alt_char(uint8_t scan) {
  if (scan >= 0x78 && scan <= 0x83) return machine::plain_char(uint8_t(scan - 0x76));
  if (scan == 0x4A || scan == 0x4E || (scan >= 0x10 && scan <= 0x37))
    return machine::plain_char(scan);
  return 0;
}

bool send_extended(VTerm* vt, uint8_t scan) {
  for (const Extended& e : EXTENDED) {
    if (e.scan == scan) {
      vterm_keyboard_key(vt, e.key, VTermModifier(e.mod));
      return true;
    }
  }
  int number = 0, mod = 0;
  if (function_key(scan, number, mod)) {
    vterm_keyboard_key(vt, VTermKey(VTERM_KEY_FUNCTION(number)), VTermModifier(mod));
    return true;
  }
  if (scan == 0x03) {  // Ctrl+2: the NUL character
    vterm_keyboard_unichar(vt, 0, VTERM_MOD_NONE);
    return true;
  }
  if (const char c = alt_char(scan); c > ' ' && c < 0x7F) {
    vterm_keyboard_unichar(vt, uint32_t(c), VTERM_MOD_ALT);
    return true;
  }
  return false;
}

}  // namespace

bool send_key(VTerm* vt, uint16_t bios_word) {
  const uint8_t scan = uint8_t(bios_word >> 8), c = uint8_t(bios_word & 0xFF);
  if (c == 0 || (c == 0xE0 && scan >= 0x47)) return send_extended(vt, scan);
  // The keys whose character a Ctrl+letter shares: the key itself is told by its scan code.
  if (c == 13 && scan == 0x1C) {
    vterm_keyboard_key(vt, VTERM_KEY_ENTER, VTERM_MOD_NONE);
  } else if (c == 8 && scan == 0x0E) {
    vterm_keyboard_key(vt, VTERM_KEY_BACKSPACE, VTERM_MOD_NONE);
  } else if (c == 9 && scan == 0x0F) {
    vterm_keyboard_key(vt, VTERM_KEY_TAB, VTERM_MOD_NONE);
  } else if (c == 27 && scan == 0x01) {
    vterm_keyboard_key(vt, VTERM_KEY_ESCAPE, VTERM_MOD_NONE);
  } else if (c == 0x7F) {  // Ctrl+Backspace
    vterm_keyboard_unichar(vt, 0x08, VTERM_MOD_NONE);
  } else {
    // Control characters go as they are; the rest of code page 437 as its Unicode.
    vterm_keyboard_unichar(vt, c < 0x80 ? c : uint32_t(machine::CP437_TO_UNICODE[c]),
                           VTERM_MOD_NONE);
  }
  return true;
}

}  // namespace programs
