// Keys of the BIOS keyboard buffer as the shell's terminal sends them: what a terminal
// would send for each, and nothing for a key a terminal has no bytes for.
#include <gtest/gtest.h>

#include <string>

#include <vterm.h>

#include "pc/programs/terminal_keys.h"

namespace {

struct Terminal {
  VTerm* vt = vterm_new(25, 80);
  std::string sent;
  Terminal() {
    vterm_set_utf8(vt, 1);
    vterm_output_set_callback(
        vt, [](const char* s, size_t n, void* me) { static_cast<Terminal*>(me)->sent.append(s, n); },
        this);
    vterm_screen_reset(vterm_obtain_screen(vt), 1);
  }
  ~Terminal() { vterm_free(vt); }
  std::string press(uint16_t word) {
    sent.clear();
    EXPECT_TRUE(programs::send_key(vt, word)) << std::hex << word;
    return sent;
  }
};

TEST(TerminalKeys, EveryKeyAsATerminalSendsIt) {
  struct Case {
    const char* key;
    uint16_t word;
    std::string bytes;
  };
  const Case cases[] = {
      {"a", 0x1E61, "a"},
      {"Shift+A", 0x1E41, "A"},
      {"Enter", 0x1C0D, "\r"},
      {"Backspace", 0x0E08, "\x7f"},
      {"Ctrl+H", 0x2308, "\x08"},
      {"Tab", 0x0F09, "\t"},
      {"Shift+Tab", 0x0F00, "\x1b[Z"},
      {"Esc", 0x011B, "\x1b"},
      {"Ctrl+C", 0x2E03, "\x03"},
      {"Ctrl+D", 0x2004, "\x04"},
      {"Ctrl+2", 0x0300, std::string(1, '\0')},
      {"Up", 0x4800, "\x1b[A"},
      {"Down", 0x5000, "\x1b[B"},
      {"Right", 0x4D00, "\x1b[C"},
      {"Left", 0x4B00, "\x1b[D"},
      {"Home", 0x4700, "\x1b[H"},
      {"End", 0x4F00, "\x1b[F"},
      {"PgUp", 0x4900, "\x1b[5~"},
      {"PgDn", 0x5100, "\x1b[6~"},
      {"Ins", 0x5200, "\x1b[2~"},
      {"Del", 0x5300, "\x1b[3~"},
      {"Ctrl+Left", 0x7300, "\x1b[1;5D"},
      {"F1", 0x3B00, "\x1bOP"},
      {"F5", 0x3F00, "\x1b[15~"},
      {"Shift+F1", 0x5400, "\x1b[1;2P"},
      {"F11", 0x8500, "\x1b[23~"},
      {"Alt+X", 0x2D00, "\x1bx"},
      {"Alt+1", 0x7800, "\x1b" "1"},
      {"Alt+Backspace", 0x0E00, "\x1b\x7f"},
      {"code page 437 e acute (Alt+130)", 0x0082, "\xc3\xa9"},
  };
  Terminal t;
  for (const Case& c : cases) EXPECT_EQ(t.press(c.word), c.bytes) << c.key;
}

TEST(TerminalKeys, CursorKeysFollowTheTerminalsMode) {
  Terminal t;
  const std::string application_mode = "\x1b[?1h";  // as a full-screen program asks for it
  vterm_input_write(t.vt, application_mode.data(), application_mode.size());
  EXPECT_EQ(t.press(0x4800), "\x1bOA");
  EXPECT_EQ(t.press(0x4700), "\x1bOH");
}

TEST(TerminalKeys, KeysATerminalCannotSendAreDropped) {
  Terminal t;
  // The keypad's 5 without Num Lock, an empty word, Alt+Up and Alt+Tab of an enhanced
  // keyboard, Alt+F7's neighbour codes that no key gives.
  for (uint16_t word : {0x4C00, 0x0000, 0x9800, 0xA500, 0xFF00}) {
    t.sent.clear();
    EXPECT_FALSE(programs::send_key(t.vt, word)) << std::hex << word;
    EXPECT_EQ(t.sent, "") << std::hex << word;
  }
}

}  // namespace
