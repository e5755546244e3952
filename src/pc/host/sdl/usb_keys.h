// The keys of a host keyboard, by USB HID usage (which is what SDL's scan codes are), as
// the keys of the PC keyboard: the set 1 scan code, and whether it is one of the grey
// keys of the enhanced keyboard (E0h prefix) that Num Lock does not change.
// Keys are taken by position, so the US layout holds whatever the host's layout.
#pragma once
#include <cstdint>
#include <optional>

namespace host::sdl {

struct PcKey {
  uint8_t scan = 0;
  bool extended = false;
  friend bool operator==(const PcKey&, const PcKey&) = default;
};

constexpr std::optional<PcKey> pc_key_for_usage(int usage) {
  // Letters A..Z (usages 4..29) and the top row 1..9, 0 (30..39).
  constexpr uint8_t LETTERS[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                   0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                   0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  if (usage >= 4 && usage <= 29) return PcKey{LETTERS[usage - 4]};
  if (usage >= 30 && usage <= 39) return PcKey{uint8_t(0x02 + (usage - 30))};
  if (usage >= 58 && usage <= 67) return PcKey{uint8_t(0x3B + (usage - 58))};  // F1..F10
  switch (usage) {
    case 40: return PcKey{0x1C};          // Enter
    case 41: return PcKey{0x01};          // Esc
    case 42: return PcKey{0x0E};          // Backspace
    case 43: return PcKey{0x0F};          // Tab
    case 44: return PcKey{0x39};          // Space
    case 45: return PcKey{0x0C};          // - _
    case 46: return PcKey{0x0D};          // = +
    case 47: return PcKey{0x1A};          // [ {
    case 48: return PcKey{0x1B};          // ] }
    case 49: return PcKey{0x2B};          // \ |
    case 50: return PcKey{0x2B};          // the non-US # key sits where \ is
    case 51: return PcKey{0x27};          // ; :
    case 52: return PcKey{0x28};          // ' "
    case 53: return PcKey{0x29};          // ` ~
    case 54: return PcKey{0x33};          // , <
    case 55: return PcKey{0x34};          // . >
    case 56: return PcKey{0x35};          // / ?
    case 57: return PcKey{0x3A};          // Caps Lock
    case 68: return PcKey{0x57};          // F11
    case 69: return PcKey{0x58};          // F12
    case 71: return PcKey{0x46};          // Scroll Lock
    case 73: return PcKey{0x52, true};    // Insert
    case 74: return PcKey{0x47, true};    // Home
    case 75: return PcKey{0x49, true};    // Page Up
    case 76: return PcKey{0x53, true};    // Delete
    case 77: return PcKey{0x4F, true};    // End
    case 78: return PcKey{0x51, true};    // Page Down
    case 79: return PcKey{0x4D, true};    // Right
    case 80: return PcKey{0x4B, true};    // Left
    case 81: return PcKey{0x50, true};    // Down
    case 82: return PcKey{0x48, true};    // Up
    case 83: return PcKey{0x45};          // Num Lock
    case 84: return PcKey{0x35, true};    // keypad /
    case 85: return PcKey{0x37};          // keypad *
    case 86: return PcKey{0x4A};          // keypad -
    case 87: return PcKey{0x4E};          // keypad +
    case 88: return PcKey{0x1C, true};    // keypad Enter
    case 89: return PcKey{0x4F};          // keypad 1 End
    case 90: return PcKey{0x50};          // keypad 2 Down
    case 91: return PcKey{0x51};          // keypad 3 PgDn
    case 92: return PcKey{0x4B};          // keypad 4 Left
    case 93: return PcKey{0x4C};          // keypad 5
    case 94: return PcKey{0x4D};          // keypad 6 Right
    case 95: return PcKey{0x47};          // keypad 7 Home
    case 96: return PcKey{0x48};          // keypad 8 Up
    case 97: return PcKey{0x49};          // keypad 9 PgUp
    case 98: return PcKey{0x52};          // keypad 0 Ins
    case 99: return PcKey{0x53};          // keypad . Del
    case 100: return PcKey{0x56};         // the 102nd key, \ | beside left Shift
    case 224: return PcKey{0x1D};         // left Ctrl
    case 225: return PcKey{0x2A};         // left Shift
    case 226: return PcKey{0x38};         // left Alt
    case 228: return PcKey{0x1D, true};   // right Ctrl
    case 229: return PcKey{0x36};         // right Shift
    case 230: return PcKey{0x38, true};   // right Alt
    default: return std::nullopt;
  }
}

}  // namespace host::sdl
