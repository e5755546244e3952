// What the programs in the shell write passes through here on its way to the terminal
// library. The library (libvterm 0.1.4, Debian 12's) does not survive all of it: a control
// sequence of more than 16 parameters, a parameter of 20 digits, a colour with too few
// numbers, a repeat of a wide or of no character, a control character encoded in UTF-8,
// a cut UTF-8 sequence, a string terminator split between two writes, an unknown status
// request, endless combining marks. The guard follows the bytes as the library's parser
// does and hands it what it can take: a sequence it cannot take safely is cut to what it
// can, or left out; everything else reaches it as it was.
//
// What the guard changes, and what a player sees of it:
// - A control sequence keeps its first 16 parameters; a parameter above 65535 counts as
//   65535 (the screen is 80 x 25, so no count, position or mode tells them apart).
// - SGR: a colour (38 or 48) without all its numbers is left out with what follows it.
// - REP repeats the last character only when it is a plain one (no combining mark after
//   it) and only as far as a wide one fits in the line.
// - UTF-8 is read strictly: each invalid or cut sequence shows one replacement character;
//   C1 control characters written in UTF-8 (80h..9Fh) are left out; a character keeps at
//   most five combining marks (a cell holds six characters).
// - A DCS is passed on only when it is a status request the library answers; any other
//   status request gets the library's own "invalid request" answer from the guard.
// - The controls between the Esc and the backslash of a string terminator are left out.
#pragma once
#include <array>
#include <cstddef>
#include <string>

#include <vterm.h>

namespace programs {

struct TerminalGuard {
  enum class State { text, escape, csi, osc, dcs, osc_escape, dcs_escape };
  State state = State::text;

  // A UTF-8 sequence being read: the character so far, the bytes still to come, and the
  // lowest and highest value the next byte may have.
  char32_t character = 0;
  int bytes_to_come = 0;
  unsigned char next_lowest = 0x80, next_highest = 0xBF;

  // The control sequence being read.
  static constexpr int MAX_PARAMETERS = 16;
  std::string leader, intermediates;
  std::array<long, MAX_PARAMETERS> parameters{};
  std::array<bool, MAX_PARAMETERS> sub_parameter_follows{};
  int parameter_count = 0;
  bool reading_parameters = false, reading_intermediates = false;

  std::string escape_intermediates;  // of the escape sequence being read
  std::string dcs;                   // the DCS being read (its first bytes)
  bool dcs_too_long = false;

  // What the library repeats on REP: the width of the last character (0 when it is not
  // a plain one), and the combining marks passed on since the last character.
  int repeat_width = 0;
  int combining_marks = 0;
  bool eight_bit_controls = false;  // the library answers with 8-bit C1 controls

  std::string out;  // for the library, handed on at the end or before it is asked
};

// Where the terminal's answers go: the terminal's output callback and its data.
struct TerminalAnswers {
  void (*send)(const char* bytes, size_t length, void* user);
  void* user;
};

// Takes what the shell wrote, in pieces of any size, and feeds the terminal what it can
// take. An answer the guard gives itself goes where the terminal's own go, in order.
void guarded_input_write(TerminalGuard& guard, VTerm* vt, const char* bytes, size_t length,
                         TerminalAnswers answers);

}  // namespace programs
