/*
 * Checks the table that turns USB keyboard usage numbers into PC scan codes, first by itself and
 * then joined to the BIOS table that turns a scan code into a key word. The first test compares
 * single keys and numbers that have no key; the second follows letters and digits through both
 * tables to the character typed.
 */
#include "pc/host/sdl/usb_keys.h"

#include <gtest/gtest.h>

#include "pc/machine/bios/bios_keys.h"

namespace {

using host::sdl::pc_key_for_usage;
using host::sdl::PcKey;

TEST(UsbKeys, HostKeysAsPcScanCodes) {
  struct Case {
    const char* what;
    int usage;
    PcKey key;
  };
  // The second value marks the extended keys, which share a scan code with another key: Up and
  // keypad 8 are both 48h, and only the flag tells them apart. Left out, it is false.
  const Case cases[] = {
      {"A", 4, {0x1E}},           {"Q", 20, {0x10}},          {"X", 27, {0x2D}},
      {"Z", 29, {0x2C}},          {"1", 30, {0x02}},          {"0", 39, {0x0B}},
      {"Enter", 40, {0x1C}},      {"Esc", 41, {0x01}},        {"Backspace", 42, {0x0E}},
      {"Tab", 43, {0x0F}},        {"Space", 44, {0x39}},      {";", 51, {0x27}},
      {"F1", 58, {0x3B}},         {"F10", 67, {0x44}},        {"F11", 68, {0x57}},
      {"F12", 69, {0x58}},        {"Up", 82, {0x48, true}},   {"Down", 81, {0x50, true}},
      {"Left", 80, {0x4B, true}}, {"Right", 79, {0x4D, true}}, {"Home", 74, {0x47, true}},
      {"Del", 76, {0x53, true}},  {"keypad 8", 96, {0x48}},   {"keypad 5", 93, {0x4C}},
      {"keypad .", 99, {0x53}},   {"keypad Enter", 88, {0x1C, true}},
      {"keypad /", 84, {0x35, true}}, {"right Alt", 230, {0x38, true}},
  };
  for (const Case& c : cases) {
    const auto key = pc_key_for_usage(c.usage);
    ASSERT_TRUE(key.has_value()) << c.what;
    EXPECT_EQ(*key, c.key) << c.what << ": scan " << std::hex << int(key->scan);
  }
  // Numbers without a PC key give an empty result, and so does 300, which lies beyond a byte.
  for (int usage : {0, 1, 70, 72, 101, 231, 300})
    EXPECT_FALSE(pc_key_for_usage(usage).has_value()) << usage;
}

// The letters and the top row, through both tables, type what is printed on the key.
TEST(UsbKeys, LettersAndDigitsTypeTheirCharacters) {
  for (int usage = 4; usage <= 39; ++usage) {
    // Usages 4 to 29 are a to z. The digits start at 30 with 1, and 0 comes last, at 39.
    const char expected = usage <= 29 ? char('a' + usage - 4) : "1234567890"[usage - 30];
    const auto key = pc_key_for_usage(usage);
    ASSERT_TRUE(key.has_value()) << expected;
    // The empty second argument means no modifier is held, so letters come out small.
    const auto word = machine::bios_word(key->scan, {});
    ASSERT_TRUE(word.has_value()) << expected;
    EXPECT_EQ(char(*word & 0xFF), expected);
  }
}

}  // namespace
