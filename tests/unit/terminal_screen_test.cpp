// The shell's terminal on the text screen: characters in code page 437 (a stand-in for
// those without a form there), the 16 colours, bold as bright, reverse video, the cursor;
// and the text screen handed to a fresh terminal comes back cell for cell.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <vterm.h>

#include "pc/machine/devices/video.h"
#include "pc/programs/terminal_screen.h"

namespace {

struct Screen : ::testing::Test {
  VTerm* vt = nullptr;
  void SetUp() override {
    machine::set_text_mode();
    vt = fresh();
  }
  void TearDown() override { vterm_free(vt); }
  static VTerm* fresh() {
    VTerm* t = vterm_new(25, 80);
    vterm_set_utf8(t, 1);
    vterm_screen_reset(vterm_obtain_screen(t), 1);
    return t;
  }
  void feed(const std::string& bytes) { vterm_input_write(vt, bytes.data(), bytes.size()); }
  static uint8_t character(int col, int row) { return machine::text_cells()[2 * (row * 80 + col)]; }
  static uint8_t attribute(int col, int row) {
    return machine::text_cells()[2 * (row * 80 + col) + 1];
  }
};

TEST_F(Screen, ColoursBoldAndReverse) {
  struct Case {
    const char* sgr;
    uint8_t attribute;
  };
  const Case cases[] = {
      {"0", 0x07},          // the terminal's default colours: light grey on black
      {"31", 0x04},         // red: the adapter counts its bits the other way round
      {"34", 0x01},         // blue
      {"33;44", 0x16},      // brown on blue
      {"1", 0x0F},          // bold is bright
      {"1;31", 0x0C},       // bright red
      {"91", 0x0C},         // bright red by its own code
      {"37;101", 0x47},     // a bright background is the dark one: it has three bits
      {"7", 0x70},          // reverse
      {"1;7", 0x70},        // reverse of bright grey: its background keeps three bits
      {"7;31;42", 0x42},    // reverse of red on green
      {"5", 0x87},          // blink
      {"38;5;226", 0x0E},   // 256 colours: the nearest of the 16 (yellow)
      {"38;2;0;0;170", 0x01},     // true colour: blue
      {"48;2;250;250;250", 0x77}, // a white background is light grey
  };
  for (const Case& c : cases) {
    feed(std::string("\x1b[0m\x1b[H\x1b[") + c.sgr + "mX");
    programs::show_terminal(vt);
    EXPECT_EQ(attribute(0, 0), c.attribute) << "SGR " << c.sgr;
    EXPECT_EQ(character(0, 0), 'X') << "SGR " << c.sgr;
  }
}

TEST_F(Screen, CharactersInCodePage437) {
  struct Case {
    const char* utf8;
    uint8_t code;
  };
  const Case cases[] = {
      {"A", 'A'},          {"\xc3\xa9", 0x82},      // é
      {"\xe2\x95\x94", 0xC9},                       // ╔
      {"\xe2\x98\xba", 0x01},                       // ☺, the glyph of code 1
      {"\xe2\x80\x99", '\''},                       // a typographic apostrophe
      {"\xe2\x80\x94", '-'},                        // an em dash
      {"\xe2\x82\xac", programs::STAND_IN_CHARACTER},  // €: not in code page 437
      {"\xf0\x9f\x98\x80", programs::STAND_IN_CHARACTER},  // an emoji
  };
  for (const Case& c : cases) {
    feed(std::string("\x1b[H") + c.utf8);
    programs::show_terminal(vt);
    EXPECT_EQ(character(0, 0), c.code) << c.utf8;
  }
  // A wide character takes two cells: the stand-in and a blank.
  feed("\x1b[2;1H\xe4\xb8\xad|");
  programs::show_terminal(vt);
  EXPECT_EQ(character(0, 1), programs::STAND_IN_CHARACTER);
  EXPECT_EQ(character(1, 1), ' ');
  EXPECT_EQ(character(2, 1), '|');
}

TEST_F(Screen, TheCursorGoesWhereTheTerminalPutsItAndKeepsItsShape) {
  machine::video().cursor.start = 0;
  machine::video().cursor.end = 3;
  feed("\x1b[5;10Hab");
  programs::show_terminal(vt);
  EXPECT_EQ(machine::video().cursor.x, 11);
  EXPECT_EQ(machine::video().cursor.y, 4);
  EXPECT_EQ(machine::video().cursor.start, 0);
  EXPECT_EQ(machine::video().cursor.end, 3);
  feed("\x1b[25;80HZ");  // the last cell: the cursor stays on the screen
  programs::show_terminal(vt);
  EXPECT_EQ(character(79, 24), 'Z');
  EXPECT_EQ(machine::video().cursor.x, 79);
  EXPECT_EQ(machine::video().cursor.y, 24);
}

TEST_F(Screen, TheTextScreenCarriesOverToTheTerminal) {
  uint8_t* cells = machine::text_cells();
  const std::string line = "Lumenjoust Dos Shell...";
  for (size_t i = 0; i < line.size(); ++i) cells[2 * i] = uint8_t(line[i]);
  const uint8_t samples[][3] = {{0xC9, 0x1E, 10}, {0x01, 0x8C, 11}, {'q', 0x70, 12},
                                {0xFF, 0x4F, 79}, {0x00, 0x07, 78}};
  for (const auto& s : samples) {
    cells[2 * (3 * 80 + s[2])] = s[0];
    cells[2 * (3 * 80 + s[2]) + 1] = s[1];
  }
  cells[2 * (24 * 80 + 79)] = 'E';  // the very last cell
  machine::video().cursor.x = 0;
  machine::video().cursor.y = 6;
  uint8_t before[80 * 25 * 2];
  std::memcpy(before, cells, sizeof before);
  before[2 * (3 * 80 + 78)] = ' ';  // code 0 shows as a blank

  const std::string output = programs::screen_as_terminal_output();
  machine::set_text_mode();
  feed(output);
  programs::show_terminal(vt);
  for (int i = 0; i < 80 * 25; ++i) {
    ASSERT_EQ(cells[2 * i], before[2 * i]) << "character at " << i % 80 << "," << i / 80;
    ASSERT_EQ(cells[2 * i + 1], before[2 * i + 1]) << "attribute at " << i % 80 << "," << i / 80;
  }
  EXPECT_EQ(machine::video().cursor.x, 0);
  EXPECT_EQ(machine::video().cursor.y, 6);
}

}  // namespace
