#include "pc/programs/terminal_guard.h"

#include <algorithm>

#include "pc/machine/devices/cp437.h"
#include "pc/programs/terminal_glyphs.h"

namespace programs {
namespace {

using State = TerminalGuard::State;

constexpr unsigned char NUL = 0x00, BEL = 0x07, CAN = 0x18, SUB = 0x1A, ESC = 0x1B, DEL = 0x7F;
constexpr long MISSING = -1;
constexpr long LARGEST_PARAMETER = 65535;
// The library keeps 15 leader and 15 intermediate bytes, and 64 bytes of a string.
constexpr size_t MAX_MARKERS = 15;
constexpr size_t MAX_STRING = 64;
constexpr int MAX_COMBINING_MARKS = 5;
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
// The library decodes the text of a write onto its stack, the whole rest of the write at
// once: it gets the bytes in pieces of about this size.
constexpr size_t PIECE = 4096;

void hand_on(TerminalGuard& g, VTerm* vt) {
  if (!g.out.empty()) vterm_input_write(vt, g.out.data(), g.out.size());
  g.out.clear();
}

// --- text ---

void put_character(TerminalGuard& g, char32_t c) {
  if (c >= 0x80 && c < 0xA0) return;  // the library would give it a width of -1
  const int width = glyph_width(c);
  if (width == 0) {
    if (g.combining_marks >= MAX_COMBINING_MARKS) return;
    ++g.combining_marks;
    g.repeat_width = 0;
  } else {
    g.combining_marks = 0;
    g.repeat_width = width;
  }
  machine::append_utf8(g.out, c);
}

// A UTF-8 sequence that did not come whole shows one replacement character.
void end_cut_sequence(TerminalGuard& g) {
  if (g.bytes_to_come == 0) return;
  g.bytes_to_come = 0;
  put_character(g, REPLACEMENT_CHARACTER);
}

void start_sequence(TerminalGuard& g, char32_t bits, int to_come, unsigned char lowest,
                    unsigned char highest) {
  g.character = bits;
  g.bytes_to_come = to_come;
  g.next_lowest = lowest;
  g.next_highest = highest;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above 10FFFFh.
void read_text_byte(TerminalGuard& g, unsigned char b) {
  if (g.bytes_to_come) {
    if (b >= g.next_lowest && b <= g.next_highest) {
      g.character = g.character << 6 | (b & 0x3F);
      g.next_lowest = 0x80, g.next_highest = 0xBF;
      if (--g.bytes_to_come == 0) put_character(g, g.character);
      return;
    }
    end_cut_sequence(g);
  }
  if (b < 0x80)
    put_character(g, b);
  else if (b >= 0xC2 && b <= 0xDF)
    start_sequence(g, b & 0x1F, 1, 0x80, 0xBF);
  else if (b >= 0xE0 && b <= 0xEF)
    start_sequence(g, b & 0x0F, 2, b == 0xE0 ? 0xA0 : 0x80, b == 0xED ? 0x9F : 0xBF);
  else if (b >= 0xF0 && b <= 0xF4)
    start_sequence(g, b & 0x07, 3, b == 0xF0 ? 0x90 : 0x80, b == 0xF4 ? 0x8F : 0xBF);
  else
    put_character(g, REPLACEMENT_CHARACTER);
}

// --- control sequences ---

void begin_csi(TerminalGuard& g) {
  g.leader.clear();
  g.intermediates.clear();
  g.parameter_count = 0;
  g.parameters[0] = MISSING;
  g.sub_parameter_follows[0] = false;
  g.reading_parameters = g.reading_intermediates = false;
}

// SGR as the library reads it: a colour of another palette (38 or 48) takes the palette
// and then its numbers (three for 2, one for 5) from the parameters after it, whether
// they are there or not. A colour without all of them goes, with what follows it.
void cut_colours(TerminalGuard& g) {
  int& count = g.parameter_count;
  int i = 0;
  while (i < count) {
    const long value = g.parameters[size_t(i)];
    if (value == 38 || value == 48) {
      const long palette = i + 1 < count ? g.parameters[size_t(i + 1)] : MISSING;
      const int numbers = palette == 2 ? 3 : palette == 5 ? 1 : 0;
      if (i + 1 >= count || i + 2 + numbers > count) {
        count = i;
        break;
      }
      i += 1 + numbers;
    } else if (value == 4 && g.sub_parameter_follows[size_t(i)]) {
      ++i;  // the kind of underline
    }
    while (g.sub_parameter_follows[size_t(i++)]) {
    }
  }
  if (count > 0) g.sub_parameter_follows[size_t(count - 1)] = false;
}

// REP repeats what the library last wrote, as far as the line goes: safe for a plain
// character; a wide one must still fit at every step.
long repeat_count(TerminalGuard& g, VTerm* vt) {
  const long asked = std::max(g.parameters[0], 1L);
  if (g.repeat_width == 1) return asked;
  if (g.repeat_width != 2) return 0;
  hand_on(g, vt);
  VTermState* state = vterm_obtain_state(vt);
  VTermPos cursor{};
  vterm_state_get_cursorpos(state, &cursor);
  int rows = 0, columns = 0;
  vterm_get_size(vt, &rows, &columns);
  const VTermLineInfo* line = vterm_state_get_lineinfo(state, cursor.row);
  const int width = line && line->doublewidth ? columns / 2 : columns;
  return std::min(asked, long(width - cursor.col - 1));
}

void dispatch_csi(TerminalGuard& g, VTerm* vt, unsigned char final) {
  const bool plain = g.leader.empty() && g.intermediates.empty();
  if (plain && final == 'm') {
    cut_colours(g);
    if (g.parameter_count == 0) {
      g.out += char(CAN);
      return;
    }
  }
  if (plain && final == 'b') {
    const long count = repeat_count(g, vt);
    if (count < 1) {
      g.out += char(CAN);
      return;
    }
    g.parameters[0] = count;
    g.parameter_count = 1;
  }
  g.out += '[';
  g.out += g.leader;
  for (int i = 0; i < g.parameter_count; ++i) {
    if (g.parameters[size_t(i)] != MISSING) g.out += std::to_string(g.parameters[size_t(i)]);
    if (i + 1 < g.parameter_count) g.out += g.sub_parameter_follows[size_t(i)] ? ':' : ';';
  }
  g.out += g.intermediates;
  g.out += char(final);
}

// The library's parser: leader bytes, then parameters (digits, ';' and ':'), then
// intermediate bytes, then the final byte; any other byte ends the sequence unseen.
void read_csi_byte(TerminalGuard& g, VTerm* vt, unsigned char b) {
  if (!g.reading_parameters && !g.reading_intermediates) {
    if (b >= 0x3C && b <= 0x3F) {
      if (g.leader.size() < MAX_MARKERS) g.leader += char(b);
      return;
    }
    g.reading_parameters = true;
  }
  if (g.reading_parameters) {
    // parameter_count is the parameter being read; from MAX_PARAMETERS on they are dropped
    const int n = g.parameter_count;
    if (b >= '0' && b <= '9') {
      if (n < TerminalGuard::MAX_PARAMETERS) {
        long& p = g.parameters[size_t(n)];
        p = std::min((p == MISSING ? 0 : p) * 10 + (b - '0'), LARGEST_PARAMETER);
      }
      return;
    }
    if (b == ':' || b == ';') {
      if (n < TerminalGuard::MAX_PARAMETERS) g.sub_parameter_follows[size_t(n)] = b == ':';
      if (n + 1 < TerminalGuard::MAX_PARAMETERS) {
        g.parameters[size_t(n + 1)] = MISSING;
        g.sub_parameter_follows[size_t(n + 1)] = false;
      }
      g.parameter_count = std::min(n + 1, TerminalGuard::MAX_PARAMETERS);
      return;
    }
    g.parameter_count = std::min(n + 1, TerminalGuard::MAX_PARAMETERS);
    g.sub_parameter_follows[size_t(g.parameter_count - 1)] = false;
    g.reading_parameters = false;
    g.reading_intermediates = true;
  }
  if (b >= 0x20 && b <= 0x2F) {
    if (g.intermediates.size() < MAX_MARKERS) g.intermediates += char(b);
    return;
  }
  if (b >= 0x40 && b <= 0x7E)
    dispatch_csi(g, vt, b);
  else
    g.out += char(CAN);  // the library would drop the sequence here: it is told so
  g.state = State::text;
}

// --- escape sequences and strings ---

void read_escape_byte(TerminalGuard& g, unsigned char b) {
  if (b == '[') {
    begin_csi(g);
    g.state = State::csi;
  } else if (b == ']') {
    g.out += char(b);
    g.state = State::osc;
  } else if (b == 'P') {
    g.dcs.clear();
    g.dcs_too_long = false;
    g.state = State::dcs;
  } else if (b >= 0x20 && b <= 0x2F) {
    g.out += char(b);
    if (g.escape_intermediates.size() < MAX_MARKERS) g.escape_intermediates += char(b);
  } else if (b >= 0x30 && b <= 0x7E) {
    g.out += char(b);
    if (g.escape_intermediates == " " && (b == 'F' || b == 'G')) g.eight_bit_controls = b == 'G';
    if (g.escape_intermediates.empty() && b == 'c') g.eight_bit_controls = false;  // reset
    g.state = State::text;
  }
  // other bytes the library passes over, waiting for the sequence's end
}

// The requests for a setting that the library answers; to any other it answers "invalid".
bool known_status_request(const std::string& dcs) {
  return dcs == "$qm" || dcs == "$qr" || dcs == "$qs" || dcs == "$q q" || dcs == "$q\"q";
}

// Until now the library has seen only the Esc of the DCS.
void finish_dcs(TerminalGuard& g, VTerm* vt, const char* terminator, TerminalAnswers answers) {
  if (!g.dcs_too_long && known_status_request(g.dcs)) {
    g.out += 'P';
    g.out += g.dcs;
    g.out += terminator;
    return;
  }
  g.out += char(CAN);
  if (g.dcs.rfind("$q", 0) == 0) {
    hand_on(g, vt);  // its answers so far come first
    const std::string invalid = g.eight_bit_controls ? "\x90" "0$r" "\x9c" : "\x1bP0$r\x1b\\";
    answers.send(invalid.data(), invalid.size(), answers.user);
  }
}

void read_byte(TerminalGuard& g, VTerm* vt, unsigned char b, TerminalAnswers answers) {
  if (b == NUL || b == DEL) return;  // the library ignores them everywhere
  if (b == CAN || b == SUB) {
    end_cut_sequence(g);
    g.out += char(b);
    g.state = State::text;
    return;
  }
  if (g.state == State::osc_escape || g.state == State::dcs_escape) {
    if (b == '\\') {
      if (g.state == State::osc_escape)
        g.out += "\x1b\\";
      else
        finish_dcs(g, vt, "\x1b\\", answers);
      g.state = State::text;
      return;
    }
    // The library cannot take a control between the Esc and the backslash.
    if (b < 0x20 && b != ESC) return;
    // Any other byte leaves the string and is read after the Esc.
    g.out += char(CAN);
    g.out += char(ESC);
    g.escape_intermediates.clear();
    g.state = State::escape;
    if (b != ESC) read_escape_byte(g, b);
    return;
  }
  if (b == ESC) {
    end_cut_sequence(g);
    if (g.state == State::osc || g.state == State::dcs) {
      // held until the next byte, which goes with it
      g.state = g.state == State::osc ? State::osc_escape : State::dcs_escape;
      return;
    }
    g.out += char(ESC);
    g.escape_intermediates.clear();
    g.state = State::escape;
    return;
  }
  if (b == BEL && g.state == State::osc) {
    g.out += char(BEL);
    g.state = State::text;
    return;
  }
  if (b == BEL && g.state == State::dcs) {
    finish_dcs(g, vt, "\x07", answers);
    g.state = State::text;
    return;
  }
  if (b < 0x20) {  // a control: the library carries it out whatever it is reading
    end_cut_sequence(g);
    g.out += char(b);
    return;
  }
  switch (g.state) {
    case State::text: read_text_byte(g, b); break;
    case State::escape: read_escape_byte(g, b); break;
    case State::csi: read_csi_byte(g, vt, b); break;
    case State::osc: g.out += char(b); break;
    case State::dcs:
      if (g.dcs.size() < MAX_STRING)
        g.dcs += char(b);
      else
        g.dcs_too_long = true;
      break;
    case State::osc_escape:
    case State::dcs_escape: break;  // taken above
  }
}

}  // namespace

void guarded_input_write(TerminalGuard& guard, VTerm* vt, const char* bytes, size_t length,
                         TerminalAnswers answers) {
  for (size_t i = 0; i < length; ++i) {
    read_byte(guard, vt, static_cast<unsigned char>(bytes[i]), answers);
    if (guard.out.size() >= PIECE) hand_on(guard, vt);
  }
  hand_on(guard, vt);
}

}  // namespace programs
