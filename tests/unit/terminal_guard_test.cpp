// The guard before the shell's terminal: what the terminal library cannot take is cut to
// what it can, and everything else reaches the screen as it would have without the guard,
// however the bytes are cut into writes. Each hostile case here crashes, hangs or writes
// out of bounds in the library when it gets the bytes as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <vterm.h>

#include "pc/machine/devices/video.h"
#include "pc/programs/terminal_glyphs.h"
#include "pc/programs/terminal_guard.h"
#include "pc/programs/terminal_screen.h"

namespace {

// Both the library's output callback and the guard's own answers come through here, so they land
// in one string in the order they were given. The untyped pointer must be that std::string.
void collect(const char* bytes, size_t length, void* answers) {
  static_cast<std::string*>(answers)->append(bytes, length);
}

// A terminal set up as the shell's, fed through a guard.
struct Guarded {
  VTerm* vt = vterm_new(machine::TEXT_ROWS, machine::TEXT_COLUMNS);
  programs::TerminalGuard guard;
  std::string answers;
  Guarded() {
    vterm_set_utf8(vt, 1);
    // The library keeps the address of answers and the destructor frees vt, so a Guarded has to
    // stay where it was built: a copy would free vt twice and leave answers going to the first
    // object.
    vterm_output_set_callback(vt, collect, &answers);
    // Without this the library ignores a switch to the alternate screen, and the ?1049h and ?1049l
    // in the cutting test below would change nothing.
    vterm_screen_enable_altscreen(vterm_obtain_screen(vt), 1);
    vterm_screen_reset(vterm_obtain_screen(vt), 1);
  }
  ~Guarded() { vterm_free(vt); }
  // The guard is a member and lives from one call to the next, so a sequence begun in one write
  // can be finished in a later one.
  void feed(const std::string& bytes) {
    programs::guarded_input_write(guard, vt, bytes.data(), bytes.size(), {collect, &answers});
  }
  // The text screen the program shows: characters, attributes, the cursor.
  std::string screen() {
    machine::set_text_mode();
    programs::show_terminal(vt);
    const uint8_t* cells = machine::text_cells();
    // Each cell is two bytes, the character and then its attribute. The cursor's column and row
    // follow as the last two bytes, so comparing two of these strings compares the cursor as well.
    std::string s(cells, cells + 2 * machine::TEXT_CELLS);
    return s + char(machine::video().cursor.x) + char(machine::video().cursor.y);
  }
  std::string row(int r) {
    const std::string s = screen();
    std::string text;
    for (int c = 0; c < machine::TEXT_COLUMNS; ++c) text += s[size_t(2 * (r * 80 + c))];
    // Trailing blanks are cut. On a blank row find_last_not_of gives npos, and adding 1 wraps it
    // to 0, so the result is an empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  uint8_t attribute(int col, int r) { return uint8_t(screen()[size_t(2 * (r * 80 + col) + 1)]); }
  // Asks the library for its own cursor, with row and column counted from 0, without drawing the
  // screen.
  VTermPos cursor() {
    VTermPos p{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &p);
    return p;
  }
};

const std::string E = "\x1b";
// Both ends are included: numbers(1, 3) is "1;2;3", and with ":" as separator the same numbers
// become sub-parameters of one parameter. The first number gets no separator before it.
std::string numbers(int from, int to, const char* separator = ";") {
  std::string s;
  for (int n = from; n <= to; ++n) s += (n > from ? separator : "") + std::to_string(n);
  return s;
}

TEST(TerminalGuard, HostileOutputsAreCutToWhatTheTerminalTakes) {
  const std::string wide = "\xe4\xb8\xad";      // a wide character
  const std::string mark = "\xcc\x81";          // a combining acute accent
  struct Case {
    const char* what;
    std::vector<std::string> writes;
    int row;
    std::string text;  // of that row
  };
  // Positions in the sequences count from 1 and row() counts from 0, so a move to row 1, column 2
  // puts the x second in row 0. A move right by a huge number stops in the last column, hence 79
  // blanks before the x.
  const Case cases[] = {
      {"17 parameters: the first 16 count", {E + "[" + numbers(1, 17) + "m hello"}, 0, " hello"},
      {"40 parameters of a cursor move: row 1, column 2", {E + "[" + numbers(1, 40) + "Hx"}, 0, " x"},
      {"separators only", {E + "[" + std::string(300, ';') + "mx"}, 0, "x"},
      {"sub-parameters only", {E + "[" + std::string(300, ':') + "mx"}, 0, "x"},
      {"a number of 30 digits", {E + "[" + std::string(30, '9') + "Cx"}, 0, std::string(79, ' ') + "x"},
      {"a colour without its palette", {E + "[" + numbers(1, 15) + "m" + E + "[38mx"}, 0, "x"},
      {"a colour without its index", {E + "[48;5mx"}, 0, "x"},
      {"a repeat before any character", {E + "[bx"}, 0, "x"},
      {"a repeat after a lone combining mark", {mark + E + "[5bx"}, 0, "x"},
      {"a repeat of a wide character that would not fit", {"a" + wide + E + "[200b"}, 1, ""},
      {"a C1 control in UTF-8, then erasing", {"\xc2\x85" + E + "[K" + E + "[1K" + E + "[Xx"}, 0, "x"},
      {"a C1 control in UTF-8, then inserting", {"\xc2\x85\xc2\x85" + E + "[5@AB"}, 0, "AB"},
      {"a UTF-8 lead byte, then ASCII in the next write", {"\xc3", "ABC"}, 0, "\xa8" "ABC"},
      {"a string terminator cut between writes", {E + "]0;title" + E, "\\x"}, 0, "x"},
      {"a control inside a string terminator", {E + "]0;t" + E + "\x1c\\x"}, 0, "x"},
      {"a string of 100000 bytes", {E + "]0;" + std::string(100000, 'A') + "\ax"}, 0, "x"},
      {"an unknown status request", {E + "P$qx" + E + "\\x"}, 0, "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new terminal and guard for each case, so that an unfinished sequence or a colour cannot
    // leak into the next one.
    Guarded t;
    for (const std::string& w : c.writes) t.feed(w);
    EXPECT_EQ(t.row(c.row), c.text);
    const VTermPos p = t.cursor();
    EXPECT_TRUE(p.row >= 0 && p.row < 25 && p.col >= 0 && p.col < 80) << p.row << "," << p.col;
  }
}

TEST(TerminalGuard, WhatItCutsAndWhatItKeeps) {
  {
    SCOPED_TRACE("parameters beyond 16 are dropped: the 16th colour counts, the 17th not");
    Guarded t;
    // Fifteen zeros come first, so 31 is the 16th parameter and 32 the 17th.
    t.feed(E + "[0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;31;32mX");
    EXPECT_EQ(t.attribute(0, 0), 0x04);  // red, not green
  }
  {
    SCOPED_TRACE("a colour cut off, what stands before it kept");
    Guarded t;
    // After 38;2 three components are due and only one comes. The 38;2;1 goes as a whole, since a
    // 1 left over would be read as bold; 1;34 before it gives blue (1) plus bright (8).
    t.feed(E + "[1;34;38;2;1mX");
    EXPECT_EQ(t.attribute(0, 0), 0x09);  // bright blue
  }
  {
    SCOPED_TRACE("a repeat of a plain character, as far as the line goes");
    Guarded t;
    // The dash is put at column 78, which is cell 77. Only cells 78 and 79 are left, so two of the
    // nine repeats are shown and nothing wraps to the next row.
    t.feed("ab" + E + "[3b" + E + "[2;78H-" + E + "[9b");
    EXPECT_EQ(t.row(0), "abbbb");
    EXPECT_EQ(t.row(1), std::string(77, ' ') + "---");
  }
  {
    SCOPED_TRACE("a repeat of a wide character: those that fit");
    Guarded t;
    t.feed("a\xe4\xb8\xad" + E + "[200b");
    // the wide character shows as the stand-in, in its first cell; cells 3..78 hold 38 more
    std::string expected = "a\xa8 ";
    for (int i = 0; i < 38; ++i) expected += "\xa8 ";
    // The last wide character ends in cell 78 and cell 79 is too narrow for another. The blank
    // half of that last character is taken off the expected text because row() trims it too.
    EXPECT_EQ(t.row(0), expected.substr(0, expected.size() - 1));
    EXPECT_EQ(t.row(1), "");
  }
  {
    SCOPED_TRACE("C1 controls in UTF-8 are left out, other characters kept");
    Guarded t;
    // The literals are split because a hex escape takes every hex digit that follows: 85 and A
    // written together would be one escape.
    t.feed("\xc2\x85" "A\xc2\x9b" "B\xc3\xa9");
    EXPECT_EQ(t.row(0), "AB\x82");  // é is 82h in code page 437
  }
  {
    SCOPED_TRACE("a cut or invalid UTF-8 sequence shows one replacement character each");
    Guarded t;
    t.feed("\xe4\xb8" "A\xff" "B\xed\xa0\x80" "C");
    EXPECT_EQ(t.row(0), "\xa8" "A\xa8" "B\xa8\xa8\xa8" "C");
  }
  {
    SCOPED_TRACE("status requests: the library's answer, or the guard's own for an unknown one");
    Guarded t;
    // Three requests: one the library knows, one it does not, and one of 80 letters ended by BEL
    // instead of ESC \. The answers must come in the order of the requests.
    t.feed(E + "P$qr" + E + "\\" + E + "P$qx" + E + "\\" + E + "P$q" + std::string(80, 'z') + "\a");
    EXPECT_EQ(t.answers, E + "P1$r1;25r" + E + "\\" + E + "P0$r" + E + "\\" + E + "P0$r" + E + "\\");
  }
}

// What the library's parser gets, as its callbacks see it: many of its faults do no visible
// harm in a build without the sanitizers (a string read beyond its end, a status request
// answered through a bad format), so the guard's work is looked at where it arrives.
struct ParserLog {
  VTerm* vt = vterm_new(machine::TEXT_ROWS, machine::TEXT_COLUMNS);
  programs::TerminalGuard guard;
  std::vector<std::string> events;
  // No output callback is set on this terminal, so only what the guard answers itself arrives
  // here.
  std::string answers;
  static ParserLog& self(void* user) { return *static_cast<ParserLog*>(user); }
  // Takes bytes up to the first control character or DEL and returns how many it took; the parser
  // goes on from there. The cast keeps UTF-8 bytes from 80h up counted as text where char is
  // signed.
  static int text(const char* bytes, size_t length, void* user) {
    size_t n = 0;
    while (n < length && uint8_t(bytes[n]) >= 0x20 && bytes[n] != 0x7F) ++n;
    self(user).events.push_back("text " + std::string(bytes, n));
    return int(n);
  }
  // Writes a sequence as leader|parameters|intermediates and final byte, so ESC [ ? 25 h would be
  // "csi ?|25|h". A missing parameter leaves its place empty, and a colon marks a value that has
  // sub-parameters after it.
  static int csi(const char* leader, const long args[], int count, const char* intermediates,
                 char final, void* user) {
    std::string e = std::string("csi ") + (leader ? leader : "") + "|";
    for (int i = 0; i < count; ++i) {
      if (!CSI_ARG_IS_MISSING(args[i])) e += std::to_string(CSI_ARG(args[i]));
      if (i + 1 < count) e += CSI_ARG_HAS_MORE(args[i]) ? ":" : ";";
    }
    self(user).events.push_back(e + "|" + (intermediates ? intermediates : "") + final);
    return 1;
  }
  static int osc(const char* s, size_t n, void* user) {
    self(user).events.push_back("osc " + std::string(s, n));
    return 1;
  }
  static int dcs(const char* s, size_t n, void* user) {
    self(user).events.push_back("dcs " + std::string(s, n));
    return 1;
  }
  ParserLog() {
    // Static because the library keeps the pointer and does not copy the table. The empty entries
    // are control characters, escapes and resizing, so those leave no event in the log.
    static const VTermParserCallbacks callbacks{text, nullptr, nullptr, csi, osc, dcs, nullptr};
    vterm_set_utf8(vt, 1);
    vterm_parser_set_callbacks(vt, &callbacks, this);
  }
  ~ParserLog() { vterm_free(vt); }
  void feed(const std::string& bytes) {
    programs::guarded_input_write(guard, vt, bytes.data(), bytes.size(), {collect, &answers});
  }
};

TEST(TerminalGuard, TheLibrarysParserGetsOnlyWhatItCanHold) {
  struct Case {
    const char* what;
    std::vector<std::string> writes;
    std::vector<std::string> events;
    std::string answers;
  };
  // When a cut colour was all there was, the whole sequence has to go: an "m" without parameters
  // means reset and would clear the attributes set before.
  const Case cases[] = {
      {"17 parameters: 16 reach it", {E + "[" + numbers(1, 17) + "m hello"},
       {"csi |" + numbers(1, 16) + "|m", "text  hello"}, ""},
      {"17 sub-parameters", {E + "[" + numbers(1, 17, ":") + "m"}, {"csi |" + numbers(1, 16, ":") + "|m"}, ""},
      {"a number of 30 digits", {E + "[?" + std::string(30, '9') + "h"}, {"csi ?|65535|h"}, ""},
      {"a colour cut off", {E + "[1;34;38;2;1mX"}, {"csi |1;34|m", "text X"}, ""},
      {"nothing but a colour cut off", {E + "[38mX"}, {"text X"}, ""},
      {"a whole colour", {E + "[38;2;1;2;3;48:5:9m"}, {"csi |38;2;1;2;3;48:5:9|m"}, ""},
      {"a string terminator cut between writes", {E + "]0;title" + E, "\\x"},
       {"osc ", "text x"}, ""},  // the library drops a string's part from an earlier write
      {"a control inside a string terminator", {E + "]0;t" + E + "\x1c\\x"}, {"osc 0;t", "text x"}, ""},
      {"a known status request", {E + "P$qm" + E + "\\"}, {"dcs $qm"}, ""},
      {"an unknown one: answered by the guard", {E + "P$qx" + E + "\\x"}, {"text x"},
       E + "P0$r" + E + "\\"},
      {"other strings of the DCS", {E + "Pq#0;2;0;0;0" + E + "\\x"}, {"text x"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParserLog log;
    for (const std::string& w : c.writes) log.feed(w);
    // The whole list is compared, so an event too many fails as surely as a missing one.
    EXPECT_EQ(log.events, c.events);
    EXPECT_EQ(log.answers, c.answers);
  }
}

// Real output, whole or cut into writes anywhere, shows the same.
TEST(TerminalGuard, TheScreenDoesNotDependOnHowTheOutputIsCut) {
  // Mixes sequences that hold state across bytes: colours, titles with both terminators, the
  // alternate screen, a scroll region, line-drawing characters, multi-byte and combining
  // characters, a status request and a repeat.
  const std::string output =
      "user@host:~$ ls --color\r\n" + E + "[0m" + E + "[01;34mdir" + E + "[0m  " + E +
      "[38;5;208mfile" + E + "[m\r\n" + E + "]0;title" + E + "\\" + E + "[?1049h" + E + "[H" +
      E + "[2J" + E + "[5;20r" + E + "[20H\n\n" + E + "[r" + E + "[3;10Hcaf\xc3\xa9 \xe4\xb8\xad" +
      "e\xcc\x81" + E + "[38;2;10;200;30mgreen" + E + "(0lqqk" + E + "(B" + E + "P$qm" + E +
      "\\-" + E + "[5b" + E + "[?1049l" + E + "]2;x\a\xe2\x94\x80\xe2\x94\x82 done\r\n";
  Guarded whole;
  whole.feed(output);
  const std::string expected = whole.screen();
  // Pieces of one byte cut at every possible place; the longer ones leave some sequences whole and
  // split others.
  for (size_t piece : {1, 2, 3, 5, 7, 64}) {
    SCOPED_TRACE(piece);
    Guarded cut;
    for (size_t at = 0; at < output.size(); at += piece) cut.feed(output.substr(at, piece));
    EXPECT_EQ(cut.screen(), expected);
    // The status request in the output must be answered once and alike, even when it arrives in
    // pieces.
    EXPECT_EQ(cut.answers, whole.answers);
  }
}

// Widths are in cells: a combining mark takes none, as it joins the character before it, and an
// ideograph takes two.
TEST(TerminalGuard, GlyphWidthsAreTheLibrarys) {
  EXPECT_EQ(programs::glyph_width(U'a'), 1);
  EXPECT_EQ(programs::glyph_width(U'\u00e9'), 1);
  EXPECT_EQ(programs::glyph_width(U'\u0301'), 0);
  EXPECT_EQ(programs::glyph_width(U'\u4e2d'), 2);
}

}  // namespace
