// Parsing the harness's input scripts.
#include <cctype>
#include <sstream>

#include "harness/script.h"
#include "lasgraph/state.h"
#include "pc/machine/bios/bios_keys.h"
#include "pc/machine/devices/config.h"
#include "pc/machine/devices/mouse.h"

namespace harness {
namespace {

std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(uint8_t(s[a]))) ++a;
  while (b > a && std::isspace(uint8_t(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

bool starts_with_ci(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(uint8_t(s[i])) != std::tolower(uint8_t(prefix[i]))) return false;
  return true;
}

// Picks out the names that parse_key passes to bios_word as extended. The equal size turns the
// prefix test into a whole-name test, so "Down" matches and "Downs" does not.
bool is_grey_key(std::string_view name) {
  for (const char* grey : {"Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del"})
    if (name.size() == std::string_view(grey).size() && starts_with_ci(name, grey)) return true;
  return false;
}

// One key SPEC: a printable character, or a name, with Alt+, Ctrl+, Shift+ before it.
bool parse_key(std::string_view spec, uint16_t& word, std::string& why) {
  machine::KeyMods mods;
  bool had_modifier = false;
  // Peels modifiers off the front in whatever order they come. Stopping at one character lets "+"
  // itself be the key: "Ctrl++" loses "Ctrl+" and leaves "+".
  while (spec.size() > 1) {
    if (starts_with_ci(spec, "Alt+")) mods.alt = true, spec.remove_prefix(4);
    else if (starts_with_ci(spec, "Ctrl+")) mods.ctrl = true, spec.remove_prefix(5);
    else if (starts_with_ci(spec, "Shift+")) mods.shift = true, spec.remove_prefix(6);
    else break;
    had_modifier = true;
  }
  if (spec.empty()) {
    why = "missing key after a modifier";
    return false;
  }
  uint8_t scan = 0;
  bool extended = false;
  if (spec.size() == 1) {
    char c = spec[0];
    // After a modifier the letter's case means nothing: "Ctrl+A" and "Ctrl+a" give the same word,
    // and Shift has to be written out.
    if (had_modifier && std::isalpha(uint8_t(c))) c = char(std::tolower(uint8_t(c)));
    const auto typed = machine::key_for_char(c);
    if (!typed) {
      why = "not a printable character";
      return false;
    }
    scan = typed->scan;
    // A bare character brings its own Shift, so "A" needs no "Shift+" before it. After a written
    // modifier only the modifiers named count.
    if (!had_modifier) mods.shift = typed->shift;
  } else {
    const auto named = machine::scan_for_name(spec);
    if (!named) {
      why = "unknown key name '" + std::string(spec) + "'";
      return false;
    }
    scan = *named;
    extended = is_grey_key(spec);
  }
  // Some combinations have no word; such a spec is refused here, and key_spec relies on that to
  // drop them from its table.
  const auto bios = machine::bios_word(scan, mods, extended);
  if (!bios) {
    why = "that key combination gives no keystroke";
    return false;
  }
  word = *bios;
  return true;
}

bool parse_button(const std::string& word, uint8_t& buttons) {
  if (word == "left") buttons = machine::MOUSE_LEFT;
  else if (word == "right") buttons = machine::MOUSE_RIGHT;
  else if (word == "middle") buttons = machine::MOUSE_MIDDLE;
  else if (word == "both") buttons = machine::MOUSE_LEFT | machine::MOUSE_RIGHT;
  else return false;
  return true;
}

bool parse_int(const std::string& word, long& value) {
  if (word.empty()) return false;
  // Takes an optional minus and digits only: "-5" passes here and is left to the caller's range
  // check, while "-", "+5" and "5x" fail.
  size_t i = word[0] == '-' ? 1 : 0;
  if (i == word.size()) return false;
  for (size_t j = i; j < word.size(); ++j)
    if (!std::isdigit(uint8_t(word[j]))) return false;
  try {
    // stol throws when the number does not fit in a long; the catch makes that an ordinary bad
    // number.
    value = std::stol(word);
  } catch (...) {
    return false;
  }
  return true;
}

bool valid_name(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || std::iscntrl(uint8_t(c))) return false;
  return true;
}

// Words of the line after the command word, with a trailing " #" comment removed.
std::vector<std::string> words_of(const std::string& rest) {
  std::string text = rest;
  // Only a "#" after a blank starts the comment, so "snap a#1" keeps its name whole.
  const size_t hash = text.find(" #");
  if (hash != std::string::npos) text.resize(hash);
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Fills cmd from one line, or returns false with the reason in why. The type and name commands are
// handled before the line is split into words, since splitting would lose their inner blanks and
// cut the text at " #".
bool parse_line(const std::string& raw, int number, ScriptCommand& cmd, std::string& why) {
  const std::string line = trim(raw);
  const size_t space = line.find(' ');
  const std::string verb = line.substr(0, space);
  const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
  cmd = ScriptCommand{};
  cmd.line = number;
  cmd.text = line;

  if (verb == "type") {
    // The rest of the line as typed, spaces included (one blank separates it from "type"),
    // taken from the raw line: a text of blanks alone is text too.
    const size_t from = raw.find("type") + 5;
    // In "type ab" the verb starts at 0, so from is 5 and the text is "ab". For "type" alone from
    // is 5 but the size is 4, and substr would throw without the guard.
    const std::string text = from < raw.size() ? raw.substr(from) : "";
    if (text.empty()) {
      why = "type needs text";
      return false;
    }
    cmd.kind = ScriptCommand::type;
    // Each character becomes one BIOS word, in order. script_input_point indexes this list without
    // checking its size, so it must never be empty; the test above sees to that.
    for (char c : text) {
      const auto typed = machine::key_for_char(c);
      const auto word = typed ? machine::bios_word(typed->scan, {.shift = typed->shift}) : std::nullopt;
      if (!word) {
        why = "type: cannot type this character";
        return false;
      }
      cmd.keys.push_back(*word);
    }
    return true;
  }

  if (verb == "name") {
    // name N TEXT: the rest of the line after the player's number is the name.
    cmd.kind = ScriptCommand::player_name;
    const size_t blank = rest.find(' ');
    const std::string number = rest.substr(0, blank);
    if (number != "1" && number != "2") {
      why = "name: the player is 1 or 2";
      return false;
    }
    cmd.player = number[0] - '0';
    cmd.name = blank == std::string::npos ? "" : trim(rest.substr(blank + 1));
    if (cmd.name.empty() || cmd.name.size() > size_t(NAMELENGTH)) {
      why = "name: a name of 1 to " + std::to_string(NAMELENGTH) + " characters";
      return false;
    }
    for (char c : cmd.name)
      if (c < ' ' || c > '~') {
        why = "name: printable ASCII characters only";
        return false;
      }
    return true;
  }

  const std::vector<std::string> args = words_of(rest);
  // Checks the argument count and writes the message itself, so callers only return false. It has
  // to pass before args is indexed.
  auto want = [&](size_t n) {
    if (args.size() == n) return true;
    why = verb + " takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments");
    return false;
  };

  if (verb == "key") {
    cmd.kind = ScriptCommand::key;
    if (args.empty()) {
      why = "key needs at least one key";
      return false;
    }
    for (const std::string& spec : args) {
      uint16_t word = 0;
      if (!parse_key(spec, word, why)) {
        why = "key '" + spec + "': " + why;
        return false;
      }
      cmd.keys.push_back(word);
    }
    return true;
  }
  if (verb == "mouse" || verb == "click") {
    const bool click = verb == "click";
    if (!want(click ? 3 : 2)) return false;
    cmd.kind = click ? ScriptCommand::click : ScriptCommand::mouse;
    // A click has the button in front, which moves the coordinates up by one: "click left 100 50"
    // reads args 1 and 2, "mouse 100 50" reads args 0 and 1.
    if (click && !parse_button(args[0], cmd.buttons)) {
      why = "unknown button '" + args[0] + "'";
      return false;
    }
    long x = 0, y = 0;
    if (!parse_int(args[click ? 1 : 0], x) || !parse_int(args[click ? 2 : 1], y) || x < 0 || y < 0) {
      why = verb + ": bad coordinates";
      return false;
    }
    cmd.x = int(x);
    cmd.y = int(y);
    return true;
  }
  if (verb == "press" || verb == "release") {
    if (!want(1)) return false;
    cmd.kind = verb == "press" ? ScriptCommand::press : ScriptCommand::release;
    if (!parse_button(args[0], cmd.buttons)) {
      why = "unknown button '" + args[0] + "'";
      return false;
    }
    return true;
  }
  if (verb == "wait") {
    if (!want(1)) return false;
    cmd.kind = ScriptCommand::wait;
    if (!parse_int(args[0], cmd.ms) || cmd.ms < 0) {
      why = "wait: bad number of milliseconds";
      return false;
    }
    return true;
  }
  if (verb == "disk") {
    if (!want(2)) return false;
    cmd.kind = ScriptCommand::disk;
    const std::string& letter = args[0];
    // Accepts one letter with or without a colon, in either case. words_of gives no empty word, so
    // letter[0] exists.
    if (letter.size() > 2 || (letter.size() == 2 && letter[1] != ':') ||
        (std::toupper(uint8_t(letter[0])) != 'A' && std::toupper(uint8_t(letter[0])) != 'B')) {
      why = "disk: the drive is A or B, not '" + letter + "'";
      return false;
    }
    cmd.drive = std::toupper(uint8_t(letter[0])) - 'A';
    long n = 0;
    const size_t disks = machine::config().floppy[cmd.drive].disks.size();
    // Zero passes; with three disks in the set, 0 to 3 are accepted. start_machine stores the
    // configuration before it parses the script for this test.
    if (!parse_int(args[1], n) || n < 0 || size_t(n) > disks) {
      why = "disk: drive " + std::string(1, char('A' + cmd.drive)) + ": has " +
            std::to_string(disks) + " disk(s), no disk '" + args[1] + "'";
      return false;
    }
    cmd.disk_number = int(n);
    return true;
  }
  if (verb == "snap" || verb == "state") {
    if (!want(1)) return false;
    cmd.kind = verb == "snap" ? ScriptCommand::snap : ScriptCommand::state;
    if (!valid_name(args[0])) {
      why = verb + ": bad name '" + args[0] + "'";
      return false;
    }
    cmd.name = args[0];
    return true;
  }
  why = "unknown command '" + verb + "'";
  return false;
}

}  // namespace

bool parse_script(const std::string& text, std::vector<ScriptCommand>& commands,
                  ScriptError& error) {
  commands.clear();
  std::istringstream in(text);
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++number;
    // A file with CRLF line ends leaves the carriage return on the line; type takes its text from
    // raw, so it would count as a character to type.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    ScriptCommand cmd;
    std::string why;
    if (!parse_line(raw, number, cmd, why)) {
      // commands keeps the lines parsed before the bad one, so a caller must go by the return
      // value.
      error = {number, why};
      return false;
    }
    commands.push_back(std::move(cmd));
  }
  return true;
}

std::string key_spec(uint16_t word) {
  // The table is built once, on the first call, by running each candidate through parse_key, so a
  // spec returned here is one the parser accepts for the same word.
  static const std::vector<std::pair<uint16_t, std::string>> specs = [] {
    std::vector<std::string> bases;
    for (char c = '!'; c <= '~'; ++c)
      if (c != '#') bases.emplace_back(1, c);  // '#' would start a comment: Shift+3 it is
    for (const char* name : {"Enter", "Esc", "Backspace", "Tab", "Space", "Up", "Down", "Left",
                             "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del", "F1", "F2",
                             "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"})
      bases.emplace_back(name);
    std::vector<std::pair<uint16_t, std::string>> all;
    for (const char* mod : {"", "Shift+", "Ctrl+", "Alt+"})
      for (const std::string& base : bases) {
        uint16_t w = 0;
        std::string why;
        if (parse_key(mod + base, w, why)) all.emplace_back(w, mod + base);
      }
    return all;
  }();
  // The table holds the specs without modifier first, then Shift, Ctrl and Alt, so the first hit
  // is the plainest: a word that "A" and "Shift+a" share comes back as "A".
  for (const auto& [w, spec] : specs)
    if (w == word) return spec;
  return "";
}

}  // namespace harness
