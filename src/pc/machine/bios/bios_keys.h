// What a US keyboard gives the BIOS: scan codes (set 1) and the words of each key
// with Shift, Ctrl, Alt and Num Lock, as INT 16h function 0 returns them
// (an extended key has character 0).
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace machine {

struct KeyMods {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool num_lock = false;
  bool caps_lock = false;
};

// The BIOS word for a key (scan code 1..0x58) under the given modifiers, or nothing
// when that combination gives no keystroke on a real keyboard.
// Grey cursor keys (extended = true) are never affected by Num Lock.
std::optional<uint16_t> bios_word(uint8_t scan, KeyMods mods, bool extended = false);

// The character a key (scan code) gives without Shift, Ctrl or Alt; 0 when it gives none.
char plain_char(uint8_t scan);

// The key and Shift state that type a printable ASCII character (32..126).
struct TypedKey {
  uint8_t scan;
  bool shift;
};
std::optional<TypedKey> key_for_char(char c);

// The scan code of a key name of the input scripts: Enter Esc Backspace Tab Space Up Down
// Left Right Home End PgUp PgDn Ins Del F1..F10 (case-insensitive). Letters and digits
// are found through key_for_char.
std::optional<uint8_t> scan_for_name(std::string_view name);

}  // namespace machine
