// The text screen and keyboard runtime.
#include <gtest/gtest.h>

#include <string>

#include "pc/crt/crt.h"
#include "pc/machine/devices/interrupts.h"
#include "pc/machine/bios/keyboard.h"
#include "pc/machine/devices/video.h"

namespace {

// Screen, attribute and key queue are global to the process, so each test starts by resetting
// them; a key left over would be read by the next test.
struct CrtText : ::testing::Test {
  void SetUp() override {
    machine::set_text_mode();
    crt::init();
    machine::key_clear();
  }
  // Columns and rows count from 1, and a cell is two bytes, character then attribute: (1, 4) is at
  // 2 * (3 * 80) = 480, its attribute at 481.
  static uint8_t char_at(int x, int y) { return machine::text_cells()[2 * ((y - 1) * 80 + x - 1)]; }
  static uint8_t attr_at(int x, int y) { return machine::text_cells()[2 * ((y - 1) * 80 + x - 1) + 1]; }
};

TEST_F(CrtText, WritingPastColumnEightyWrapsToTheNextRow) {
  crt::GOTOXY(79, 3);
  crt::WRITE("abc");
  EXPECT_EQ(char_at(79, 3), 'a');
  EXPECT_EQ(char_at(80, 3), 'b');
  EXPECT_EQ(char_at(1, 4), 'c');
  EXPECT_EQ(crt::WHEREX(), 2);
  EXPECT_EQ(crt::WHEREY(), 4);
}

TEST_F(CrtText, EightyBlanksThenWritelnLeavesAnEmptyRow) {
  crt::WRITE(std::string(80, ' '));
  // The eightieth blank has already wrapped the cursor, so WRITELN then leaves row 2 empty.
  EXPECT_EQ(crt::WHEREY(), 2);
  crt::WRITELN();
  EXPECT_EQ(crt::WHEREX(), 1);
  EXPECT_EQ(crt::WHEREY(), 3);
}

TEST_F(CrtText, TheLastCellScrollsAtOnceWithTheCurrentAttribute) {
  crt::GOTOXY(1, 1);
  crt::WRITE("top");
  crt::GOTOXY(1, 2);
  crt::WRITE("second");
  // Set after both texts are written, so the colour of the new bottom row can only come from the
  // attribute current at the scroll.
  crt::TEXTBACKGROUND(1);
  crt::GOTOXY(80, 25);
  crt::WRITE("x");
  EXPECT_EQ(char_at(1, 1), 's');       // row 2 moved up
  EXPECT_EQ(char_at(80, 24), 'x');
  EXPECT_EQ(char_at(1, 25), ' ');
  EXPECT_EQ(attr_at(1, 25), 0x17);     // the new row in the current attribute
  EXPECT_EQ(crt::WHEREY(), 25);
}

TEST_F(CrtText, ControlCharacters) {
  crt::GOTOXY(5, 5);
  // The \b steps back without erasing and c overwrites b; \r returns to column 1, where d lands;
  // \n goes down but keeps column 2, where e lands.
  crt::WRITE("ab\bc\rd\ne");
  EXPECT_EQ(char_at(1, 5), 'd');
  EXPECT_EQ(char_at(5, 5), 'a');
  EXPECT_EQ(char_at(6, 5), 'c');
  EXPECT_EQ(char_at(2, 6), 'e');
}

TEST_F(CrtText, GotoxyOutsideTheScreenIsIgnored) {
  crt::GOTOXY(10, 10);
  for (auto [x, y] : {std::pair{0, 5}, {81, 5}, {5, 0}, {5, 26}}) crt::GOTOXY(x, y);
  EXPECT_EQ(crt::WHEREX(), 10);
  EXPECT_EQ(crt::WHEREY(), 10);
}

TEST_F(CrtText, ColoursAndBlink) {
  struct Case {
    uint8_t background, color, attr;
  };
  // Only the low three bits of the background count, so 9 gives 1, and a colour above 15 sets the
  // blink bit: 31 is 15 + 16, hence 0x8F.
  for (const Case c : {Case{0, 7, 0x07}, Case{7, 0, 0x70}, Case{0, 15, 0x0F}, Case{0, 31, 0x8F},
                       Case{9, 14, 0x1E}, Case{0, 7 + crt::BLINK, 0x87}}) {
    crt::TEXTBACKGROUND(c.background);
    crt::TEXTCOLOR(c.color);
    EXPECT_EQ(crt::TEXTATTR, c.attr) << int(c.background) << "/" << int(c.color);
  }
}

TEST_F(CrtText, ClrscrFillsWithTheBackgroundAndHomes) {
  crt::TEXTBACKGROUND(4);
  crt::GOTOXY(30, 12);
  crt::CLRSCR();
  EXPECT_EQ(attr_at(80, 25), 0x47);
  EXPECT_EQ(crt::WHEREX(), 1);
  EXPECT_EQ(crt::WHEREY(), 1);
}

TEST_F(CrtText, FieldWidthRightAligns) {
  crt::GOTOXY(1, 1);
  // Six blanks and three letters fill columns 1 to 9; the longer string gets no blanks and starts
  // at column 10.
  crt::WRITE("Bob", 9);
  crt::WRITE("LongerThanNine", 9);
  EXPECT_EQ(char_at(6, 1), ' ');
  EXPECT_EQ(char_at(7, 1), 'B');
  EXPECT_EQ(char_at(10, 1), 'L');
}

TEST_F(CrtText, ExtendedKeysComeAsZeroThenScanCode) {
  machine::key_push(0x4800);  // Up
  machine::key_push(0x1E61);  // a
  EXPECT_TRUE(crt::KEYPRESSED());
  EXPECT_EQ(crt::READKEY(), 0);
  EXPECT_TRUE(crt::KEYPRESSED());  // the scan code is still waiting
  EXPECT_EQ(crt::READKEY(), 72);
  EXPECT_EQ(crt::READKEY(), 'a');
}

TEST_F(CrtText, VideoBiosCursorShapeAndMode) {
  machine::install_bios();
  machine::REGISTERS r;
  // Service 1 takes the cursor's start line in CH and its end line in CL. A start beyond the end
  // is a shape the mode set below must undo, which the last check relies on.
  r.AH = 1;
  r.CH = 5;
  r.CL = 0;
  machine::call_interrupt(0x10, r);
  EXPECT_EQ(machine::video().cursor.start, 5);
  EXPECT_EQ(machine::video().cursor.end, 0);
  crt::WRITE("junk");
  r = {};
  r.AH = 0;
  r.AL = 3;
  machine::call_interrupt(0x10, r);
  EXPECT_EQ(char_at(1, 1), ' ');
  EXPECT_FALSE(machine::video().graphics);
  EXPECT_LE(machine::video().cursor.start, machine::video().cursor.end);  // shape reset
}

}  // namespace
