// Input scripts: what each line means, and how the lines run at input points.
#include <gtest/gtest.h>

#include "harness/outside.h"
#include "harness/script.h"
#include "pc/crt/crt.h"
#include "pc/host/headless/headless.h"
#include "pc/machine/devices/timer.h"
#include "pc/machine/devices/clock.h"
#include "pc/machine/bios/keyboard.h"
#include "pc/machine/devices/mouse.h"

namespace {

// Parses a script of one line and gives the keys of its first command. A failed parse is recorded
// without ending the test, and a script that gave no command yields an empty list, so the caller's
// comparison fails instead of reading past the end.
std::vector<uint16_t> keys_of(const std::string& line) {
  std::vector<harness::ScriptCommand> commands;
  harness::ScriptError error;
  EXPECT_TRUE(harness::parse_script(line, commands, error)) << line << ": " << error.message;
  return commands.empty() ? std::vector<uint16_t>{} : commands[0].keys;
}

TEST(ScriptParse, KeySpecsBecomeBiosWords) {
  struct Case {
    const char* line;
    std::vector<uint16_t> words;
  };
  // A BIOS word has the scan code in its high byte and the character in its low byte: `a` is 1Eh
  // and 61h, and `A` changes only the low byte to 41h. Keys without a character have 0 there, so
  // Alt+Q and Alt+q are the same word. Ctrl+P keeps its scan code 19h with control character 10h.
  const Case cases[] = {
      {"key a", {0x1E61}},
      {"key A", {0x1E41}},
      {"key 7 ; & .", {0x0837, 0x273B, 0x0826, 0x342E}},
      {"key Enter Esc Backspace Tab Space", {0x1C0D, 0x011B, 0x0E08, 0x0F09, 0x3920}},
      {"key Up Down Left Right", {0x4800, 0x5000, 0x4B00, 0x4D00}},
      {"key Home End PgUp PgDn Ins Del", {0x4700, 0x4F00, 0x4900, 0x5100, 0x5200, 0x5300}},
      {"key F1 F10", {0x3B00, 0x4400}},
      {"key Alt+Q Alt+q Alt+S Alt+B", {0x1000, 0x1000, 0x1F00, 0x3000}},
      {"key Ctrl+P", {0x1910}},
      {"key Shift+Tab", {0x0F00}},
      {"key a   # a comment", {0x1E61}},
  };
  for (const Case& c : cases) EXPECT_EQ(keys_of(c.line), c.words) << c.line;
}

TEST(ScriptParse, TypeKeepsEveryCharacterSpacesIncluded) {
  // In typed text '#' is a character (0423h), while on a `key` line a '#' after a blank starts a
  // comment.
  EXPECT_EQ(keys_of("type Jo e#"), (std::vector<uint16_t>{0x244A, 0x186F, 0x3920, 0x1265, 0x0423}));
  // One blank parts the text from the command; all others are text, even all of it.
  EXPECT_EQ(keys_of("type   "), (std::vector<uint16_t>{0x3920, 0x3920}));
  // Blanks before the command are dropped, but the one at the end of the line is typed.
  EXPECT_EQ(keys_of("  type  x "), (std::vector<uint16_t>{0x3920, 0x2D78, 0x3920}));
}

TEST(ScriptParse, CommentsAndBlankLinesAreSkipped) {
  std::vector<harness::ScriptCommand> commands;
  harness::ScriptError error;
  ASSERT_TRUE(harness::parse_script("# start\n\n   \nwait 10\r\n  # more\nsnap menu\n", commands, error));
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].kind, harness::ScriptCommand::wait);
  EXPECT_EQ(commands[0].ms, 10);
  EXPECT_EQ(commands[1].line, 6);
  EXPECT_EQ(commands[1].name, "menu");
}

TEST(ScriptParse, NameTakesTheRestOfTheLine) {
  std::vector<harness::ScriptCommand> commands;
  harness::ScriptError error;
  // The two blanks inside the name must survive, so the rest of the line is not split into words
  // and joined again.
  ASSERT_TRUE(harness::parse_script("name 2 Deep  Bot\nname 1 A\n", commands, error)) << error.message;
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].kind, harness::ScriptCommand::player_name);
  EXPECT_EQ(commands[0].player, 2);
  EXPECT_EQ(commands[0].name, "Deep  Bot");
  EXPECT_EQ(commands[1].player, 1);
  EXPECT_EQ(commands[1].name, "A");
}

TEST(ScriptParse, BadLinesNameTheirLine) {
  // Among these are a modifier with no key after it, a number with a letter behind it, a `type`
  // with only its parting blank, a player other than 1 or 2, a name that is too long and one with
  // bytes outside ASCII.
  const char* bad[] = {"jump 3",       "key",          "key Foo",         "key Alt+",
                       "wait",         "wait -5",      "wait 1x",         "click left 3",
                       "click top 1 2", "press nose",  "snap",            "snap a/b",
                       "mouse 1",      "state x y",    "type",            "type ",
                       "name",         "name 3 Ann",   "name 1",          "name 1 Annabelle Smith-Jones",
                       "name 2 Zo\xc3\xab"};
  for (const char* line : bad) {
    std::vector<harness::ScriptCommand> commands;
    harness::ScriptError error;
    EXPECT_FALSE(harness::parse_script(std::string("wait 1\n") + line + "\n", commands, error)) << line;
    EXPECT_EQ(error.line, 2) << line;
    EXPECT_FALSE(error.message.empty()) << line;
  }
}

TEST(ScriptRun, InputCommandsComeOneAtEachInputPoint) {
  // On the virtual clock time moves only as the test moves it, which lets the end of the wait be
  // checked to the microsecond.
  machine::clock_set_virtual(true);
  std::vector<harness::ScriptCommand> commands;
  harness::ScriptError error;
  ASSERT_TRUE(harness::parse_script("key a b\nwait 250\ntype xy\nclick left 10 20\n", commands, error));
  harness::script_load(commands);
  using host::InputStep;

  // All the keys of one `key` command arrive at a single input point; `type`, further down, gives
  // one character per point.
  ASSERT_EQ(harness::script_input_point(), host::InputStep::delivered);
  EXPECT_EQ(machine::key_pop(), 0x1E61);
  EXPECT_EQ(machine::key_pop(), 0x3062);
  EXPECT_FALSE(machine::key_waiting());

  // The wait lets the program run: every input point inside it finds nothing.
  const int64_t start = machine::now_us();
  // The wait is counted from the input point that reaches it, not from the loading of the script:
  // 250 ms is start + 250000 us.
  ASSERT_EQ(harness::script_input_point(), host::InputStep::waiting);
  EXPECT_EQ(harness::script_wait_end(), start + 250000);
  machine::clock_advance_virtual_us(249999);
  EXPECT_EQ(harness::script_input_point(), host::InputStep::waiting);
  EXPECT_FALSE(machine::key_waiting());
  machine::clock_advance_virtual_us(1);
  ASSERT_EQ(harness::script_input_point(), host::InputStep::delivered);  // x comes once it is over
  // -1 means that no wait is running.
  EXPECT_EQ(harness::script_wait_end(), -1);
  EXPECT_EQ(machine::key_pop(), 0x2D78);
  EXPECT_FALSE(machine::key_waiting());
  // A command counts as unused until its last character is delivered, so the half-typed `type` is
  // still among the two.
  EXPECT_EQ(harness::script_unused().size(), 2u);  // the rest of `type`, and the click

  ASSERT_EQ(harness::script_input_point(), host::InputStep::delivered);
  EXPECT_EQ(machine::key_pop(), 0x1579);

  ASSERT_EQ(harness::script_input_point(), host::InputStep::delivered);
  const machine::HostMouse& m = machine::host_mouse();
  EXPECT_EQ(m.x, 10);
  EXPECT_EQ(m.y, 20);
  EXPECT_EQ(m.buttons & machine::MOUSE_LEFT, machine::MOUSE_LEFT);
  // The button is still down after the click; its release is only noted, with the same bit, for
  // the next poll.
  EXPECT_EQ(m.release_at_next_poll, machine::MOUSE_LEFT);

  // The end of the script has its own answer, distinct from waiting, which would promise more
  // input later.
  EXPECT_EQ(harness::script_input_point(), host::InputStep::exhausted);
  EXPECT_TRUE(harness::script_unused().empty());
}

// Work on the timer every 300 ms, as a music driver's notes would be.
std::vector<int64_t> timer_runs;
// Notes each event due up to the given time and returns the time of the next one. The last entry
// of timer_runs is its only memory: from an empty list, a call with 700000 notes 300000 and 600000
// and returns 900000. The times noted are those when events were due, not when the call came.
int64_t every_300_ms(int64_t up_to_us) {
  const int64_t period = 300000;
  int64_t next = (timer_runs.empty() ? 0 : timer_runs.back()) + period;
  while (next <= up_to_us) {
    timer_runs.push_back(next);
    next += period;
  }
  return next;
}

TEST(ScriptRun, AHeadlessWaitJumpsFromOneTimerEventToTheNext) {
  host::headless::install();
  harness::install_outside();
  // Entries left in the list would move the first event away from 300000, so it is emptied before
  // the timer can call.
  timer_runs.clear();
  machine::timer_add(every_300_ms);
  std::vector<harness::ScriptCommand> commands;
  harness::ScriptError error;
  ASSERT_TRUE(harness::parse_script("wait 1000\nkey a\n", commands, error));
  harness::script_load(commands);

  // The clock is expected to stop at 300000, 600000 and 900000 for the timer and at 1000000 for
  // the end of the wait, with a few polls at each.
  std::vector<int64_t> polls;  // the moments of the program's polls
  while (!crt::KEYPRESSED()) polls.push_back(machine::now_us());
  EXPECT_EQ(machine::now_us(), 1000000) << "the key comes once the wait is over";
  EXPECT_EQ(crt::READKEY(), 'a');
  EXPECT_EQ(timer_runs, (std::vector<int64_t>{300000, 600000, 900000}));
  // Two polls make an input point; the clock moves at each point to the next event.
  EXPECT_LE(polls.size(), 12u) << "the clock does not creep";
  // The last poll without a key already stands at the end of the wait: reaching that moment and
  // delivering the key take separate polls.
  EXPECT_EQ(polls.back(), 1000000);
  // The timer would otherwise go on calling this function, and filling the list, in tests that run
  // later in the same process.
  machine::timer_remove(every_300_ms);
}

}  // namespace

// What --record-input writes for a key reads back as the same key: every key a script can
// name, and '#' (which would start a comment) as Shift+3.
TEST(ScriptKeySpec, EveryKeyReadsBackAsItself) {
  const char* specs[] = {"a", "Z", "7", ";", "&", ".", "~", "Enter", "Esc", "Backspace", "Tab",
                         "Space", "Up", "PgDn", "Del", "F1", "F10", "Alt+Q", "Alt+7",
                         "Ctrl+P", "Shift+Tab", "Alt+Enter", "Shift+3"};
  for (const char* spec : specs) {
    SCOPED_TRACE(spec);
    std::vector<harness::ScriptCommand> first, again;
    harness::ScriptError error;
    ASSERT_TRUE(harness::parse_script(std::string("key ") + spec + "\n", first, error));
    // The written name may differ from the one in the list, so the check compares the words that
    // the two names parse to.
    const std::string written = harness::key_spec(first[0].keys[0]);
    ASSERT_FALSE(written.empty());
    // `key #` would read back as a `key` command with nothing but a comment behind it, which the
    // parser refuses.
    EXPECT_NE(written, "#");
    ASSERT_TRUE(harness::parse_script("key " + written + "\n", again, error)) << written;
    EXPECT_EQ(again[0].keys, first[0].keys) << written;
  }
}
