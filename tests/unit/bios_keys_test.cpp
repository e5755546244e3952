/*
 * Checks the table that turns a scan code, the held modifiers and the extended flag into a 16-bit
 * BIOS keystroke word, with the scan code in the high byte and the character in the low. It also
 * checks the way back, from a character to a key with its Shift state and from a key name to a
 * scan code. One test sends each printable character through both directions, so a change on one
 * side that the other does not follow fails there. The tests share only constants and can run in
 * any order.
 */
#include "pc/machine/bios/bios_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using machine::bios_word;
using machine::KeyMods;

// Designated initializers must keep the declaration order of KeyMods, so a new combination lists
// shift, ctrl and alt in that order; fields left out keep their defaults.
constexpr KeyMods NONE{};
constexpr KeyMods SHIFT{.shift = true};
constexpr KeyMods CTRL{.ctrl = true};
constexpr KeyMods ALT{.alt = true};
constexpr KeyMods NUM{.num_lock = true};
constexpr KeyMods NUM_SHIFT{.shift = true, .num_lock = true};
constexpr KeyMods CAPS{.caps_lock = true};
constexpr KeyMods CAPS_SHIFT{.shift = true, .caps_lock = true};
constexpr KeyMods CTRL_SHIFT{.shift = true, .ctrl = true};

// The extended flag tells apart keys that share a scan code: 0x48 is keypad 8 without it and grey
// Up with it.
struct WordCase {
  const char* what;
  uint8_t scan;
  KeyMods mods;
  bool extended;
  uint16_t word;  // 0: no keystroke
};

TEST(BiosKeys, WordsOfKeyCombinations) {
  // Modifiers can replace the scan code: F1 goes from 0x3B to 0x54 with Shift, 0x5E with Ctrl and
  // 0x68 with Alt, so Alt+F10 is 0x68 + 9 = 0x71. Caps Lock reverses Shift for letters but leaves
  // 1 and ; alone. Num Lock and Shift cancel each other on keypad 8, while grey Up ignores Num
  // Lock.
  const WordCase cases[] = {
      {"a", 0x1E, NONE, false, 0x1E61},
      {"Shift+A", 0x1E, SHIFT, false, 0x1E41},
      {"Caps a", 0x1E, CAPS, false, 0x1E41},
      {"Caps Shift+a", 0x1E, CAPS_SHIFT, false, 0x1E61},
      {"Caps 1", 0x02, CAPS, false, 0x0231},
      {"Caps ;", 0x27, CAPS, false, 0x273B},
      {";", 0x27, NONE, false, 0x273B},
      {"Shift+;", 0x27, SHIFT, false, 0x273A},
      {"Shift+7 (&)", 0x08, SHIFT, false, 0x0826},
      {"Shift+2 (@)", 0x03, SHIFT, false, 0x0340},
      {"Alt+Q", 0x10, ALT, false, 0x1000},
      {"Alt+S", 0x1F, ALT, false, 0x1F00},
      {"Alt+M", 0x32, ALT, false, 0x3200},
      {"Alt+1", 0x02, ALT, false, 0x7800},
      {"Alt+0", 0x0B, ALT, false, 0x8100},
      {"Alt wins over Ctrl", 0x10, KeyMods{.ctrl = true, .alt = true}, false, 0x1000},
      {"Ctrl+P", 0x19, CTRL, false, 0x1910},
      {"Ctrl+A", 0x1E, CTRL, false, 0x1E01},
      {"Ctrl+Z", 0x2C, CTRL, false, 0x2C1A},
      {"Ctrl+Shift+C", 0x2E, CTRL_SHIFT, false, 0x2E03},
      {"Ctrl+[", 0x1A, CTRL, false, 0x1A1B},
      {"Ctrl+2", 0x03, CTRL, false, 0x0300},
      {"Ctrl+1 gives nothing", 0x02, CTRL, false, 0},
      {"Esc", 0x01, NONE, false, 0x011B},
      {"Backspace", 0x0E, NONE, false, 0x0E08},
      {"Ctrl+Backspace", 0x0E, CTRL, false, 0x0E7F},
      {"Tab", 0x0F, NONE, false, 0x0F09},
      {"Shift+Tab", 0x0F, SHIFT, false, 0x0F00},
      {"Enter", 0x1C, NONE, false, 0x1C0D},
      {"Ctrl+Enter", 0x1C, CTRL, false, 0x1C0A},
      {"keypad Enter", 0x1C, NONE, true, 0x1C0D},
      {"Space", 0x39, NONE, false, 0x3920},
      {"F1", 0x3B, NONE, false, 0x3B00},
      {"F10", 0x44, NONE, false, 0x4400},
      {"Shift+F1", 0x3B, SHIFT, false, 0x5400},
      {"Ctrl+F1", 0x3B, CTRL, false, 0x5E00},
      {"Alt+F1", 0x3B, ALT, false, 0x6800},
      {"Alt+F10", 0x44, ALT, false, 0x7100},
      {"F11", 0x57, NONE, false, 0x8500},
      {"F12", 0x58, NONE, false, 0x8600},
      {"keypad 8 (Up)", 0x48, NONE, false, 0x4800},
      {"keypad 8 with Num Lock", 0x48, NUM, false, 0x4838},
      {"keypad 8 with Shift", 0x48, SHIFT, false, 0x4838},
      {"keypad 8 with Num Lock and Shift", 0x48, NUM_SHIFT, false, 0x4800},
      {"keypad 5", 0x4C, NONE, false, 0},
      {"keypad 5 with Num Lock", 0x4C, NUM, false, 0x4C35},
      {"keypad . with Num Lock", 0x53, NUM, false, 0x532E},
      {"keypad 0 with Num Lock", 0x52, NUM, false, 0x5230},
      {"keypad - ignores Num Lock", 0x4A, NUM, false, 0x4A2D},
      {"grey Up", 0x48, NONE, true, 0x4800},
      {"grey Up with Num Lock", 0x48, NUM, true, 0x4800},
      {"grey Home with Shift", 0x47, SHIFT, true, 0x4700},
      {"grey Del with Num Lock and Shift", 0x53, NUM_SHIFT, true, 0x5300},
      {"keypad / with Shift", 0x35, SHIFT, true, 0x352F},
      {"Ctrl+Left", 0x4B, CTRL, false, 0x7300},
      {"Ctrl+grey Right", 0x4D, CTRL, true, 0x7400},
      {"Ctrl+Home", 0x47, CTRL, false, 0x7700},
      {"Ctrl+End", 0x4F, CTRL, false, 0x7500},
      {"Ctrl+PgUp", 0x49, CTRL, true, 0x8400},
      {"Ctrl+PgDn", 0x51, CTRL, false, 0x7600},
      {"Ctrl+Up is enhanced only", 0x48, CTRL, true, 0},
      {"Alt+grey Left is enhanced only", 0x4B, ALT, true, 0},
      {"Shift alone", 0x2A, SHIFT, false, 0},
      {"Caps Lock key", 0x3A, NONE, false, 0},
      {"scan 0", 0x00, NONE, false, 0},
      {"past the table", 0x59, NONE, false, 0},
  };
  for (const WordCase& c : cases) {
    const auto word = bios_word(c.scan, c.mods, c.extended);
    if (c.word == 0) {
      // The message is built only when the check fails, so *word is read only when there is a
      // value.
      EXPECT_FALSE(word.has_value()) << c.what << " gave " << std::hex << *word;
    } else {
      // An empty result ends the test here, before the next line would dereference it.
      ASSERT_TRUE(word.has_value()) << c.what;
      EXPECT_EQ(*word, c.word) << c.what << std::hex << " gave " << *word;
    }
  }
}

TEST(BiosKeys, EveryLetterWithCtrlIsItsControlCharacter) {
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const auto key = machine::key_for_char(letter);
    ASSERT_TRUE(key.has_value()) << letter;
    const auto word = bios_word(key->scan, CTRL);
    ASSERT_TRUE(word.has_value()) << letter;
    // For p, scan 0x19 and the sixteenth letter, this is 0x1900 | 0x10 = 0x1910.
    EXPECT_EQ(*word, (key->scan << 8) | (letter - 'a' + 1)) << letter;
    // An empty optional is unequal to any number, so this needs no check of its own.
    EXPECT_EQ(bios_word(key->scan, ALT), key->scan << 8) << letter;
  }
}

// Typing a character and reading it back through the table must give the same character.
TEST(BiosKeys, EveryPrintableCharacterHasAKeyThatTypesIt) {
  for (int c = 32; c <= 126; ++c) {
    const auto key = machine::key_for_char(char(c));
    ASSERT_TRUE(key.has_value()) << char(c);
    // The space bar, 0x39, is the last code allowed. Digits and the full stop also sit on the
    // keypad, where the result depends on Num Lock, so the lookup must choose the main key: 0x34
    // for the full stop, not 0x53.
    EXPECT_LT(key->scan, 0x3A) << char(c) << " should come from the main block";
    const auto word = bios_word(key->scan, KeyMods{.shift = key->shift});
    ASSERT_TRUE(word.has_value()) << char(c);
    EXPECT_EQ(*word & 0xFF, c) << char(c);
  }
}

// Fixed keys are needed beside the round trip above, which accepts any main key that types the
// character.
TEST(BiosKeys, CharactersOfScriptSpecs) {
  struct Case {
    char c;
    uint8_t scan;
    bool shift;
  };
  const Case cases[] = {{'a', 0x1E, false}, {'A', 0x1E, true}, {'7', 0x08, false},
                        {'&', 0x08, true},  {';', 0x27, false}, {'.', 0x34, false},
                        {' ', 0x39, false}, {'~', 0x29, true},  {'|', 0x2B, true}};
  for (const Case& c : cases) {
    const auto key = machine::key_for_char(c.c);
    ASSERT_TRUE(key.has_value()) << c.c;
    EXPECT_EQ(key->scan, c.scan) << c.c;
    EXPECT_EQ(key->shift, c.shift) << c.c;
  }
  // Tab and 127 can be typed, by 0x0F and Ctrl+Backspace, yet this lookup refuses them.
  EXPECT_FALSE(machine::key_for_char('\t').has_value());
  EXPECT_FALSE(machine::key_for_char(char(127)).has_value());
}

// Names match whole and in any letter case, so esc is found but Enter with a trailing space is
// not.
TEST(BiosKeys, ScriptKeyNames) {
  struct Case {
    const char* name;
    int scan;  // -1: not a name
  };
  const Case cases[] = {
      {"Enter", 0x1C}, {"esc", 0x01},   {"BACKSPACE", 0x0E}, {"Tab", 0x0F},  {"Space", 0x39},
      {"Up", 0x48},    {"Down", 0x50},  {"Left", 0x4B},      {"Right", 0x4D}, {"Home", 0x47},
      {"End", 0x4F},   {"PgUp", 0x49},  {"pgdn", 0x51},      {"Ins", 0x52},  {"Del", 0x53},
      {"F1", 0x3B},    {"f10", 0x44},   {"F11", 0x57},       {"F0", -1},     {"F13", -1},
      {"a", -1},       {"Return", -1},  {"", -1},            {"Enter ", -1},
  };
  for (const Case& c : cases) {
    const auto scan = machine::scan_for_name(c.name);
    if (c.scan < 0) {
      EXPECT_FALSE(scan.has_value()) << '"' << c.name << '"';
    } else {
      ASSERT_TRUE(scan.has_value()) << c.name;
      EXPECT_EQ(*scan, c.scan) << c.name;
    }
  }
}

}  // namespace
