// The US keyboard as INT 16h function 0 reports it.
//
// Each scan code has four words: normal, Shift, Ctrl, Alt (scan << 8 | character, 0 when the
// combination gives no keystroke). The words are those of an enhanced keyboard as read
// through function 0: the E0h/F0h markers of the enhanced combinations read as character 0,
// and the enhanced-only words (scan codes above 84h: Ctrl+Up, Alt+Tab, ...) are dropped,
// except F11 and F12, which we keep so that those keys are not dead.
#include "pc/machine/bios/bios_keys.h"

#include <array>
#include <cctype>
#include <string>

namespace machine {
namespace {

struct KeyWords {
  uint16_t normal, shift, ctrl, alt;
};

constexpr uint8_t LAST_SCAN = 0x58;

// clang-format off
constexpr std::array<KeyWords, LAST_SCAN + 1> KEYS = {{
    /* 00 */ {0, 0, 0, 0},
    /* 01 Esc */ {0x011B, 0x011B, 0x011B, 0x0100},
    /* 02 1! */ {0x0231, 0x0221, 0, 0x7800},
    /* 03 2@ */ {0x0332, 0x0340, 0x0300, 0x7900},
    /* 04 3# */ {0x0433, 0x0423, 0, 0x7A00},
    /* 05 4$ */ {0x0534, 0x0524, 0, 0x7B00},
    /* 06 5% */ {0x0635, 0x0625, 0, 0x7C00},
    /* 07 6^ */ {0x0736, 0x075E, 0x071E, 0x7D00},
    /* 08 7& */ {0x0837, 0x0826, 0, 0x7E00},
    /* 09 8* */ {0x0938, 0x092A, 0, 0x7F00},
    /* 0A 9( */ {0x0A39, 0x0A28, 0, 0x8000},
    /* 0B 0) */ {0x0B30, 0x0B29, 0, 0x8100},
    /* 0C -_ */ {0x0C2D, 0x0C5F, 0x0C1F, 0x8200},
    /* 0D =+ */ {0x0D3D, 0x0D2B, 0, 0x8300},
    /* 0E Backspace */ {0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    /* 0F Tab */ {0x0F09, 0x0F00, 0, 0},
    /* 10 Q */ {0x1071, 0x1051, 0x1011, 0x1000},
    /* 11 W */ {0x1177, 0x1157, 0x1117, 0x1100},
    /* 12 E */ {0x1265, 0x1245, 0x1205, 0x1200},
    /* 13 R */ {0x1372, 0x1352, 0x1312, 0x1300},
    /* 14 T */ {0x1474, 0x1454, 0x1414, 0x1400},
    /* 15 Y */ {0x1579, 0x1559, 0x1519, 0x1500},
    /* 16 U */ {0x1675, 0x1655, 0x1615, 0x1600},
    /* 17 I */ {0x1769, 0x1749, 0x1709, 0x1700},
    /* 18 O */ {0x186F, 0x184F, 0x180F, 0x1800},
    /* 19 P */ {0x1970, 0x1950, 0x1910, 0x1900},
    /* 1A [{ */ {0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},
    /* 1B ]} */ {0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},
    /* 1C Enter */ {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    /* 1D Ctrl */ {0, 0, 0, 0},
    /* 1E A */ {0x1E61, 0x1E41, 0x1E01, 0x1E00},
    /* 1F S */ {0x1F73, 0x1F53, 0x1F13, 0x1F00},
    /* 20 D */ {0x2064, 0x2044, 0x2004, 0x2000},
    /* 21 F */ {0x2166, 0x2146, 0x2106, 0x2100},
    /* 22 G */ {0x2267, 0x2247, 0x2207, 0x2200},
    /* 23 H */ {0x2368, 0x2348, 0x2308, 0x2300},
    /* 24 J */ {0x246A, 0x244A, 0x240A, 0x2400},
    /* 25 K */ {0x256B, 0x254B, 0x250B, 0x2500},
    /* 26 L */ {0x266C, 0x264C, 0x260C, 0x2600},
    /* 27 ;: */ {0x273B, 0x273A, 0, 0x2700},
    /* 28 '" */ {0x2827, 0x2822, 0, 0x2800},
    /* 29 `~ */ {0x2960, 0x297E, 0, 0x2900},
    /* 2A left Shift */ {0, 0, 0, 0},
    /* 2B \| */ {0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},
    /* 2C Z */ {0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},
    /* 2D X */ {0x2D78, 0x2D58, 0x2D18, 0x2D00},
    /* 2E C */ {0x2E63, 0x2E43, 0x2E03, 0x2E00},
    /* 2F V */ {0x2F76, 0x2F56, 0x2F16, 0x2F00},
    /* 30 B */ {0x3062, 0x3042, 0x3002, 0x3000},
    /* 31 N */ {0x316E, 0x314E, 0x310E, 0x3100},
    /* 32 M */ {0x326D, 0x324D, 0x320D, 0x3200},
    /* 33 ,< */ {0x332C, 0x333C, 0, 0x3300},
    /* 34 .> */ {0x342E, 0x343E, 0, 0x3400},
    /* 35 /? */ {0x352F, 0x353F, 0, 0x3500},
    /* 36 right Shift */ {0, 0, 0, 0},
    /* 37 keypad * */ {0x372A, 0x372A, 0, 0x3700},
    /* 38 Alt */ {0, 0, 0, 0},
    /* 39 Space */ {0x3920, 0x3920, 0x3920, 0x3920},
    /* 3A Caps Lock */ {0, 0, 0, 0},
    /* 3B F1 */ {0x3B00, 0x5400, 0x5E00, 0x6800},
    /* 3C F2 */ {0x3C00, 0x5500, 0x5F00, 0x6900},
    /* 3D F3 */ {0x3D00, 0x5600, 0x6000, 0x6A00},
    /* 3E F4 */ {0x3E00, 0x5700, 0x6100, 0x6B00},
    /* 3F F5 */ {0x3F00, 0x5800, 0x6200, 0x6C00},
    /* 40 F6 */ {0x4000, 0x5900, 0x6300, 0x6D00},
    /* 41 F7 */ {0x4100, 0x5A00, 0x6400, 0x6E00},
    /* 42 F8 */ {0x4200, 0x5B00, 0x6500, 0x6F00},
    /* 43 F9 */ {0x4300, 0x5C00, 0x6600, 0x7000},
    /* 44 F10 */ {0x4400, 0x5D00, 0x6700, 0x7100},
    /* 45 Num Lock */ {0, 0, 0, 0},
    /* 46 Scroll Lock */ {0, 0, 0, 0},
    // The keypad: the "shift" column is what Num Lock (or Shift) turns it into.
    /* 47 7 Home */ {0x4700, 0x4737, 0x7700, 0},
    /* 48 8 Up */ {0x4800, 0x4838, 0, 0},
    /* 49 9 PgUp */ {0x4900, 0x4939, 0x8400, 0},
    /* 4A keypad - */ {0x4A2D, 0x4A2D, 0, 0x4A00},
    /* 4B 4 Left */ {0x4B00, 0x4B34, 0x7300, 0},
    /* 4C 5 */ {0, 0x4C35, 0, 0},
    /* 4D 6 Right */ {0x4D00, 0x4D36, 0x7400, 0},
    /* 4E keypad + */ {0x4E2B, 0x4E2B, 0, 0x4E00},
    /* 4F 1 End */ {0x4F00, 0x4F31, 0x7500, 0},
    /* 50 2 Down */ {0x5000, 0x5032, 0, 0},
    /* 51 3 PgDn */ {0x5100, 0x5133, 0x7600, 0},
    /* 52 0 Ins */ {0x5200, 0x5230, 0, 0},
    /* 53 . Del */ {0x5300, 0x532E, 0, 0},
    /* 54 SysRq */ {0, 0, 0, 0},
    /* 55 */ {0, 0, 0, 0},
    /* 56 102nd key \| */ {0x565C, 0x567C, 0, 0},
    /* 57 F11 */ {0x8500, 0x8700, 0x8900, 0x8B00},
    /* 58 F12 */ {0x8600, 0x8800, 0x8A00, 0x8C00},
}};
// clang-format on

bool is_letter_key(const KeyWords& k) {
  const int c = k.normal & 0xFF;
  return c >= 'a' && c <= 'z';
}

bool is_keypad_key(uint8_t scan) { return scan >= 0x47 && scan <= 0x53 && scan != 0x4A && scan != 0x4E; }

std::optional<uint16_t> word_or_nothing(uint16_t word) {
  if (word == 0) return std::nullopt;
  return word;
}

}  // namespace

std::optional<uint16_t> bios_word(uint8_t scan, KeyMods mods, bool extended) {
  if (scan == 0 || scan > LAST_SCAN) return std::nullopt;
  const KeyWords& k = KEYS[scan];

  // The grey keys of the enhanced keyboard: cursor block, keypad '/' and keypad Enter.
  // Their Alt combinations exist only for function 10h.
  if (extended) {
    if (mods.alt) return std::nullopt;
    if (scan == 0x35) return mods.ctrl ? std::nullopt : std::optional<uint16_t>(0x352F);
    if (is_keypad_key(scan)) return word_or_nothing(mods.ctrl ? k.ctrl : k.normal);
  }

  // The BIOS looks at Alt first, then Ctrl, then the shift states.
  if (mods.alt) return word_or_nothing(k.alt);
  if (mods.ctrl) return word_or_nothing(k.ctrl);

  bool shifted = mods.shift;
  if (is_keypad_key(scan) && mods.num_lock) shifted = !shifted;  // Shift reverses Num Lock
  if (is_letter_key(k) && mods.caps_lock) shifted = !shifted;
  return word_or_nothing(shifted ? k.shift : k.normal);
}

char plain_char(uint8_t scan) {
  if (scan == 0 || scan > LAST_SCAN) return 0;
  return char(KEYS[scan].normal & 0xFF);
}

std::optional<TypedKey> key_for_char(char c) {
  if (c < 32 || c > 126) return std::nullopt;
  // The main block only: the keypad's digits and the 102nd key duplicate it.
  for (uint8_t scan = 1; scan <= 0x39; ++scan) {
    if (scan == 0x37) continue;
    if ((KEYS[scan].normal & 0xFF) == uint8_t(c)) return TypedKey{scan, false};
  }
  for (uint8_t scan = 1; scan <= 0x39; ++scan) {
    if (scan == 0x37 || scan == 0x0F) continue;  // Shift+Tab has no character
    if ((KEYS[scan].shift & 0xFF) == uint8_t(c)) return TypedKey{scan, true};
  }
  return std::nullopt;
}

std::optional<uint8_t> scan_for_name(std::string_view name) {
  struct Named {
    const char* name;
    uint8_t scan;
  };
  static constexpr Named NAMES[] = {
      {"enter", 0x1C}, {"esc", 0x01},  {"backspace", 0x0E}, {"tab", 0x0F},  {"space", 0x39},
      {"up", 0x48},    {"down", 0x50}, {"left", 0x4B},      {"right", 0x4D}, {"home", 0x47},
      {"end", 0x4F},   {"pgup", 0x49}, {"pgdn", 0x51},      {"ins", 0x52},  {"del", 0x53},
      {"f1", 0x3B},    {"f2", 0x3C},   {"f3", 0x3D},        {"f4", 0x3E},   {"f5", 0x3F},
      {"f6", 0x40},    {"f7", 0x41},   {"f8", 0x42},        {"f9", 0x43},   {"f10", 0x44},
      {"f11", 0x57},   {"f12", 0x58},
  };
  std::string lower(name);
  for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  for (const Named& n : NAMES)
    if (lower == n.name) return n.scan;
  return std::nullopt;
}

}  // namespace machine
