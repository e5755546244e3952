// The input routine with the keyboard alone: every key of the key table and some outside
// it, as the BIOS delivers them, with the cursor movement, the clamping at the board's
// edges and the request flags each one leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lasgraph/input.h"
#include "lasgraph/state.h"
#include "lumjoust/lumjoust.h"
#include "machine_fixture.h"
#include "pc/machine/bios/keyboard.h"
#include "pc/machine/sound/speaker.h"

namespace {

// The request flags of one input, as bits.
constexpr uint32_t NONE = 0, SEL = 1 << 0, ROT = 1 << 1, QUI = 1 << 2, FIR = 1 << 3,
                   HALT = 1 << 4, SKP = 1 << 5, SAV = 1 << 6, LOD = 1 << 7, DOS = 1 << 8,
                   MEN = 1 << 9, EDT = 1 << 10;

uint32_t bit(bool flag, uint32_t b) { return flag ? b : 0; }

// Packs the eleven request globals into one word, so that a single comparison also catches a flag
// that should have stayed clear. MOVED, KEYBOARD and SOUNDON are left out and have to be checked
// by themselves.
uint32_t flags() {
  // After Alt+E, for example, SKIP gives 32 and EDIT gives 1024; the sum 1056 equals SKP | EDT,
  // and one more flag set would make the comparison fail.
  return bit(SELECTED, SEL) | bit(ROTATE, ROT) | bit(QUIT, QUI) | bit(FIRE, FIR) |
         bit(HALTPROGRAM, HALT) | bit(SKIP, SKP) | bit(SAVE, SAV) | bit(LOAD, LOD) |
         bit(GODOS, DOS) | bit(MENU, MEN) | bit(EDIT, EDT);
}

// BIOS words: scan code in the high byte, character in the low; extended keys have
// character 0.
constexpr uint16_t ch(char c) { return uint16_t(uint8_t(c)); }
// The shift works on an int, so the cast brings it back to the 16 bits of a BIOS word: 0x47
// becomes 0x4700, with the character byte zero.
constexpr uint16_t ext(uint8_t scan) { return uint16_t(scan << 8); }
// Several scan codes here equal the character code of another key in the table, and both are
// expected to act alike: Home is scan 0x47 and 'G' is character 0x47, F1 and ';' share 0x3B, Alt+B
// and '0' share 0x30, Alt+L and '&' share 0x26. Likewise Ctrl+P carries character 0x10, the scan
// code of Alt+Q. That is why such unlikely characters have rows of their own.
constexpr uint16_t HOME = ext(0x47), UP = ext(0x48), PGUP = ext(0x49), LEFT = ext(0x4B),
                   RIGHT = ext(0x4D), END = ext(0x4F), DOWN = ext(0x50), PGDN = ext(0x51),
                   PAD5 = ext(0x4C), DEL = ext(0x53), F1 = ext(0x3B), F2 = ext(0x3C),
                   ALT_Q = ext(0x10), ALT_B = ext(0x30), ALT_E = ext(0x12), ALT_S = ext(0x1F),
                   ALT_L = ext(0x26), ALT_C = ext(0x2E), ALT_X = ext(0x2D),
                   ESC = 0x011B, ENTER = 0x1C0D, SPACE = 0x3920, CTRL_P = 0x1910,
                   CTRL_R = 0x1312;

// One row: the state before the call, then everything expected after it. The rows are filled by
// position, so a field added or moved here shifts the meaning of the values in KEYS.
struct KeyCase {
  const char* name;
  std::vector<uint16_t> keys;  // all waiting together when the routine looks
  // X is the column and Y the row, counted downwards: Up from {3, 3} leads to {3, 2}.
  POINTERTYPE from;
  bool edit;  // board editor: the column is not limited
  // Outside the editor both coordinates stay within 0 to 7; with edit set, X may leave that range,
  // as in Left from {0, 5} to {-1, 5}.
  POINTERTYPE to;
  // The complete set, not just the additions: a row that starts in the editor must list EDT,
  // because EDIT is expected to survive the call.
  uint32_t flags;
  // "moved" means that the position changed, not that a cursor key came: Home at {0, 0} gives
  // false, while Home at {0, 4} gives true because the row still goes to 3. "keyboard" is true in
  // both, since the key was recognised.
  bool moved, keyboard, beep, soundon_after;
};

// Every row of the key table with each key that reaches it, then the edges, then keys in
// no row. The beeper is on before every case.
const KeyCase KEYS[] = {
    {"7", {ch('7')}, {3, 3}, false, {2, 2}, NONE, true, true, false, true},
    {"Home", {HOME}, {3, 3}, false, {2, 2}, NONE, true, true, false, true},
    {"g", {ch('g')}, {3, 3}, false, {2, 2}, NONE, true, true, false, true},
    {"G", {ch('G')}, {3, 3}, false, {2, 2}, NONE, true, true, false, true},
    {"8", {ch('8')}, {3, 3}, false, {3, 2}, NONE, true, true, false, true},
    {"Up", {UP}, {3, 3}, false, {3, 2}, NONE, true, true, false, true},
    {"h", {ch('h')}, {3, 3}, false, {3, 2}, NONE, true, true, false, true},
    {"9", {ch('9')}, {3, 3}, false, {4, 2}, NONE, true, true, false, true},
    {"PgUp", {PGUP}, {3, 3}, false, {4, 2}, NONE, true, true, false, true},
    {"i", {ch('i')}, {3, 3}, false, {4, 2}, NONE, true, true, false, true},
    {"6", {ch('6')}, {3, 3}, false, {4, 3}, NONE, true, true, false, true},
    {"Right", {RIGHT}, {3, 3}, false, {4, 3}, NONE, true, true, false, true},
    {"m", {ch('m')}, {3, 3}, false, {4, 3}, NONE, true, true, false, true},
    {"3", {ch('3')}, {3, 3}, false, {4, 4}, NONE, true, true, false, true},
    {"PgDn", {PGDN}, {3, 3}, false, {4, 4}, NONE, true, true, false, true},
    {"q", {ch('q')}, {3, 3}, false, {4, 4}, NONE, true, true, false, true},
    {"Q", {ch('Q')}, {3, 3}, false, {4, 4}, NONE, true, true, false, true},
    {"2", {ch('2')}, {3, 3}, false, {3, 4}, NONE, true, true, false, true},
    {"Down", {DOWN}, {3, 3}, false, {3, 4}, NONE, true, true, false, true},
    {"p", {ch('p')}, {3, 3}, false, {3, 4}, NONE, true, true, false, true},
    {"1", {ch('1')}, {3, 3}, false, {2, 4}, NONE, true, true, false, true},
    {"End", {END}, {3, 3}, false, {2, 4}, NONE, true, true, false, true},
    {"o", {ch('o')}, {3, 3}, false, {2, 4}, NONE, true, true, false, true},
    {"4", {ch('4')}, {3, 3}, false, {2, 3}, NONE, true, true, false, true},
    {"Left", {LEFT}, {3, 3}, false, {2, 3}, NONE, true, true, false, true},
    {"k", {ch('k')}, {3, 3}, false, {2, 3}, NONE, true, true, false, true},
    {"U", {ch('U')}, {3, 3}, false, {3, 3}, QUI, false, true, false, true},
    {"u", {ch('u')}, {3, 3}, false, {3, 3}, QUI, false, true, false, true},
    {"Esc", {ESC}, {3, 3}, false, {3, 3}, QUI, false, true, false, true},
    {"A", {ch('A')}, {3, 3}, false, {3, 3}, SEL, false, true, false, true},
    {"a", {ch('a')}, {3, 3}, false, {3, 3}, SEL, false, true, false, true},
    {"Enter", {ENTER}, {3, 3}, false, {3, 3}, SEL, false, true, false, true},
    {"R", {ch('R')}, {3, 3}, false, {3, 3}, ROT, false, true, false, true},
    {"r", {ch('r')}, {3, 3}, false, {3, 3}, ROT, false, true, false, true},
    {"Space", {SPACE}, {3, 3}, false, {3, 3}, ROT, false, true, false, true},
    {"Alt+Q", {ALT_Q}, {3, 3}, false, {3, 3}, HALT, false, true, false, true},
    {"Ctrl+P", {CTRL_P}, {3, 3}, false, {3, 3}, HALT, false, true, false, true},
    {"F", {ch('F')}, {3, 3}, false, {3, 3}, FIR, false, true, false, true},
    {"f", {ch('f')}, {3, 3}, false, {3, 3}, FIR, false, true, false, true},
    {"Alt+B", {ALT_B}, {3, 3}, false, {3, 3}, NONE, false, true, false, false},
    {"0", {ch('0')}, {3, 3}, false, {3, 3}, NONE, false, true, false, false},
    {"Alt+B twice", {ALT_B, ALT_B}, {3, 3}, false, {3, 3}, NONE, false, true, false, false},
    {"Alt+E", {ALT_E}, {3, 3}, false, {3, 3}, SKP | EDT, false, true, false, true},
    {"Ctrl+R", {CTRL_R}, {3, 3}, false, {3, 3}, SKP | EDT, false, true, false, true},
    {"Alt+S", {ALT_S}, {3, 3}, false, {3, 3}, SKP | SAV, false, true, false, true},
    {"Alt+L", {ALT_L}, {3, 3}, false, {3, 3}, SKP | LOD, false, true, false, true},
    {"&", {ch('&')}, {3, 3}, false, {3, 3}, SKP | LOD, false, true, false, true},
    {"F1", {F1}, {3, 3}, false, {3, 3}, SKP | MEN, false, true, false, true},
    {";", {ch(';')}, {3, 3}, false, {3, 3}, SKP | MEN, false, true, false, true},
    {"Alt+C", {ALT_C}, {3, 3}, false, {3, 3}, SKP | DOS, false, true, false, true},
    {".", {ch('.')}, {3, 3}, false, {3, 3}, SKP | DOS, false, true, false, true},

    // Two keys before the routine looks: only the second counts.
    {"Up then Left", {UP, LEFT}, {3, 3}, false, {2, 3}, NONE, true, true, false, true},
    {"a then z", {ch('a'), ch('z')}, {3, 3}, false, {3, 3}, NONE, false, false, true, true},
    {"z then a", {ch('z'), ch('a')}, {3, 3}, false, {3, 3}, SEL, false, true, false, true},

    // The cursor stops at the edges: no movement there.
    {"Home at 0,0", {HOME}, {0, 0}, false, {0, 0}, NONE, false, true, false, true},
    {"PgDn at 7,7", {PGDN}, {7, 7}, false, {7, 7}, NONE, false, true, false, true},
    {"PgUp at 7,0", {PGUP}, {7, 0}, false, {7, 0}, NONE, false, true, false, true},
    {"End at 0,7", {END}, {0, 7}, false, {0, 7}, NONE, false, true, false, true},
    {"Left at 0,5", {LEFT}, {0, 5}, false, {0, 5}, NONE, false, true, false, true},
    {"Right at 7,5", {RIGHT}, {7, 5}, false, {7, 5}, NONE, false, true, false, true},
    {"Up at 4,0", {UP}, {4, 0}, false, {4, 0}, NONE, false, true, false, true},
    {"Down at 4,7", {DOWN}, {4, 7}, false, {4, 7}, NONE, false, true, false, true},
    {"Home at 0,4", {HOME}, {0, 4}, false, {0, 3}, NONE, true, true, false, true},
    {"PgDn at 6,7", {PGDN}, {6, 7}, false, {7, 7}, NONE, true, true, false, true},
    // In the board editor only the row is limited here.
    {"editor: Left at 0,5", {LEFT}, {0, 5}, true, {-1, 5}, EDT, true, true, false, true},
    {"editor: Right at 8,5", {RIGHT}, {8, 5}, true, {9, 5}, EDT, true, true, false, true},
    {"editor: Home at 0,0", {HOME}, {0, 0}, true, {-1, 0}, EDT, true, true, false, true},
    {"editor: Up at -1,0", {UP}, {-1, 0}, true, {-1, 0}, EDT, false, true, false, true},

    // Keys in no row: the error beep, nothing else.
    {"z", {ch('z')}, {3, 3}, false, {3, 3}, NONE, false, false, true, true},
    {"x", {ch('x')}, {3, 3}, false, {3, 3}, NONE, false, false, true, true},
    {"5", {ch('5')}, {3, 3}, false, {3, 3}, NONE, false, false, true, true},
    {"keypad 5", {PAD5}, {3, 3}, false, {3, 3}, NONE, false, false, true, true},
    {"S", {ch('S')}, {3, 3}, false, {3, 3}, NONE, false, false, true, true},
    {"l", {ch('l')}, {3, 3}, false, {3, 3}, NONE, false, false, true, true},
    {"e", {ch('e')}, {3, 3}, false, {3, 3}, NONE, false, false, true, true},
    {"Del", {DEL}, {3, 3}, false, {3, 3}, NONE, false, false, true, true},
    {"F2", {F2}, {3, 3}, false, {3, 3}, NONE, false, false, true, true},
    {"Alt+X", {ALT_X}, {3, 3}, false, {3, 3}, NONE, false, false, true, true},
};

// No mouse is plugged in by this fixture, so the keys pushed by a test are the input it supplies.
struct Keys : ::testing::Test {
  void SetUp() override {
    // Every key is waiting before the routine looks: it must never have to wait.
    machine_test::install_host([](bool) {
      // ADD_FAILURE records the failure and carries on, so the callback still has to end the wait
      // itself.
      ADD_FAILURE() << "waited for input";
      // Without a key the routine would go on waiting and the test would hang instead of failing.
      machine::key_push(ESC);
    });
  }
};

TEST_F(Keys, EveryKeyMovesTheCursorOrSetsItsFlags) {
  for (const KeyCase& c : KEYS) {
    SCOPED_TRACE(c.name);
    // Has to precede the assignments below. The Alt+B rows leave SOUNDON false, for instance, and
    // the rows after them expect it true.
    GAMEPOWERON();  // the beeper on, nothing moved: no case sees what the one before did
    POINTER = c.from;
    // Both positions start equal, so the case begins with no movement pending.
    OLDPOINTER = POINTER;
    // Part of the starting state, which is why EDIT is missing from the leftovers set below.
    EDIT = c.edit;
    // Leftovers of an earlier input are cleared by the routine itself.
    SELECTED = ROTATE = QUIT = FIRE = HALTPROGRAM = SKIP = SAVE = LOAD = GODOS = MENU = true;
    for (uint16_t k : c.keys) machine::key_push(k);
    // Taken after the power-on and just before the call, so that only speaker changes made by the
    // routine are looked at.
    const size_t tones = machine::speaker_change_count();

    CASEKEYBOARD();

    EXPECT_EQ(POINTER.X, c.to.X);
    EXPECT_EQ(POINTER.Y, c.to.Y);
    // Also proves the clearing: ten flags were set to true above, and those not named in the row
    // must be false now.
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(MOVED, c.moved);
    EXPECT_EQ(KEYBOARD, c.keyboard);
    EXPECT_EQ(SOUNDON, c.soundon_after);
    // In the two-key rows the ignored first key must have been taken out as well, or it would turn
    // up as the next input.
    EXPECT_FALSE(machine::key_waiting()) << "keys left in the buffer";
    const std::vector<machine::SpeakerChange> made = machine::speaker_changes(tones);
    if (c.beep) {
      // An ASSERT, because the lines below index both elements. A failure here ends the whole
      // test, so the remaining rows are not run.
      ASSERT_EQ(made.size(), 2u);
      // The timer divides its base frequency by this number, which makes the tone 1000 Hz.
      EXPECT_EQ(made[0].divisor, machine::PIT_HZ / 1000);
      // Microseconds: the tone lasts a tenth of a second.
      EXPECT_EQ(made[1].time_us - made[0].time_us, 100000);
      EXPECT_EQ(made[1].divisor, 0);
    } else {
      // Holds for recognised keys that move nothing, too: a cursor stopped at the edge makes no
      // sound.
      EXPECT_TRUE(made.empty());
    }
  }
}

// Pushes the same 'z' that makes two speaker changes in the table above, so the silence comes from
// the switch and not from the key.
TEST_F(Keys, WithTheBeeperOffAKeyOutsideTheTableIsSilent) {
  POINTER = OLDPOINTER = {3, 3};
  SOUNDON = false;
  machine::key_push(ch('z'));
  const size_t tones = machine::speaker_change_count();
  CASEKEYBOARD();
  // The key is still refused as before; switching the beeper off takes away the sound alone.
  EXPECT_FALSE(KEYBOARD);
  EXPECT_TRUE(machine::speaker_changes(tones).empty());
}

}  // namespace
