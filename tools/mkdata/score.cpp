/*
 * Turns the text of a score into a Song whose notes carry start and end times in seconds.
 * parse_score hands the text line by line to a Parser, which gathers the notes of the open section
 * as lengths in whole units. At `end`, close() checks that the lines last equally long, converts
 * units to seconds by the section's tempo and appends the notes to the song. Whatever a line
 * refers to must stand earlier in the text: instruments before voices, voices before their notes,
 * a section before the `from` that takes it over. The first error stops the reading.
 */
#include "score.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace mkdata {

namespace {

// Positions stay whole numbers, so bars and line lengths compare exactly: a /32 is 6 units, a
// dotted one 9.
constexpr int WHOLE = 192;  // length units in a whole note; a quarter is 48

// One note or rest of a line, its length in units.
struct Step {
  std::vector<int> keys;  // empty: a rest
  int units = 0, velocity = 0;
};

struct Line {
  int voice = 0;
  std::vector<Step> steps;
};

// Stands at the same index as its Voice in Song::voices. Velocity and length carry over into later
// sections, since opening a section does not reset them.
struct Part {  // what a voice declaration says beyond the Voice
  int velocity = 100, gate = 90;
  int units = 48;  // the length of the previous note
};

// The lines stay in units rather than seconds, so that a later `from` can play them at another
// tempo.
struct Section {
  std::string name;
  double tempo = 120, tempo2 = 120;
  std::vector<Line> lines;
};

struct Parser {
  Song& song;
  std::string& error;
  int line_number = 0;
  std::vector<Part> parts;
  std::vector<Section> done;
  bool open = false;
  int last_voice = -1;  // whose notes an indented line continues
  Section current;
  double time = 0;  // seconds at the start of the open section

  bool fail(const std::string& reason) {
    error = "line " + std::to_string(line_number) + ": " + reason;
    return false;
  }

  int find_voice(const std::string& name) const {
    for (size_t i = 0; i < song.voices.size(); ++i)
      if (song.voices[i].name == name) return int(i);
    return -1;
  }

  bool pitch(const std::string& text, int& key) {
    // An octave begins at c, which puts a and b at its top.
    static const int SEMITONES[7] = {9, 11, 0, 2, 4, 5, 7};  // a..g
    if (text.empty() || text[0] < 'a' || text[0] > 'g') return fail("bad pitch '" + text + "'");
    size_t i = 1;
    int semitone = SEMITONES[text[0] - 'a'];
    // The first letter is already taken, so in bb2 the second b is a flat: 11 - 1 = 10, and the
    // key becomes 12 * 3 + 10 = 46.
    for (; i < text.size() && (text[i] == '#' || text[i] == 'b'); ++i) semitone += text[i] == '#' ? 1 : -1;
    if (i == text.size() || i + 1 != text.size() || text[i] < '0' || text[i] > '8')
      return fail("pitch '" + text + "' needs one octave digit");
    key = 12 * (text[i] - '0' + 1) + semitone;
    // Accidentals can step outside what letter and digit allow: cb0 would be 11 and b#8 120.
    if (key < 12 || key > 119) return fail("pitch '" + text + "' out of range");
    return true;
  }

  bool length(const std::string& text, int& units) {
    size_t dots = 0;
    while (dots < text.size() && text[text.size() - 1 - dots] == '.') ++dots;
    std::string digits = text.substr(0, text.size() - dots);
    static const std::map<std::string, int> LENGTHS = {{"1", 1}, {"2", 2}, {"4", 4}, {"8", 8}, {"16", 16}, {"32", 32}};
    auto found = LENGTHS.find(digits);
    if (found == LENGTHS.end() || dots > 2) return fail("bad length '/" + text + "'");
    units = WHOLE / found->second;
    int add = units;
    // Each dot adds half of what was added before: /4. is 48 + 24 = 72 units, /4.. is 84.
    for (size_t d = 0; d < dots; ++d) add /= 2, units += add;
    return true;
  }

  // A voice's notes; `more` continues its line from the previous text line.
  bool notes(int voice, std::istringstream& words, bool more) {
    // Works on a copy that is stored at the end. Without `more` it starts empty, so a named line
    // replaces one taken over by `from`, and also an earlier line of the same voice in this
    // section.
    Line line{voice, {}};
    if (more)
      for (const Line& other : current.lines)
        if (other.voice == voice) line = other;
    Part& part = parts[size_t(voice)];
    int at = 0;
    // Bars count from the start of the section, so a continued line must first add up what it
    // already holds.
    for (const Step& s : line.steps) at += s.units;
    for (std::string word; words >> word;) {
      if (word == "|") {
        if (at % WHOLE) return fail("bar line in the middle of a bar");
        continue;
      }
      if (word[0] == '@') {
        // atoi gives 0 for text that is not a number, and the range check then refuses it.
        int v = std::atoi(word.c_str() + 1);
        if (v < 1 || v > 127) return fail("velocity must be 1..127");
        part.velocity = v;
        continue;
      }
      Step step;
      std::string sound = word;
      size_t slash = word.find('/');
      if (slash != std::string::npos) {
        sound = word.substr(0, slash);
        // Written straight into the part, so this length also holds for the following notes
        // without one; a rest sets it too.
        if (!length(word.substr(slash + 1), part.units)) return false;
      }
      step.units = part.units;
      step.velocity = part.velocity;
      if (sound != "r") {
        std::istringstream chord(sound);
        for (std::string one; std::getline(chord, one, '+');) {
          int key = 0;
          if (!pitch(one, key)) return false;
          step.keys.push_back(key);
        }
      }
      at += step.units;
      line.steps.push_back(step);
    }
    for (Line& other : current.lines)
      if (other.voice == voice) {
        other = line;
        return true;
      }
    current.lines.push_back(line);
    return true;
  }

  // Seconds from the start of the section to `units` into it, the tempo changing evenly
  // with the position from `tempo` to `tempo2` over `total` units.
  double elapsed(int units, int total) const {
    const double a = current.tempo, b = current.tempo2, quarters = units / 48.0;
    // With a steady tempo the formula below would divide by zero.
    if (a == b) return 60.0 * quarters / a;
    const double span = total / 48.0, now = a + (b - a) * quarters / span;
    // The integral of 60 / tempo over the quarters passed. From 60 to 120 over 4 quarters it gives
    // 4 * ln 2, about 2.77 seconds, between the 4 and 2 of the steady tempos.
    return 60.0 * span / (b - a) * std::log(now / a);
  }

  bool close() {
    if (current.lines.empty()) return fail("section '" + current.name + "' has no notes");
    // -1 means no line measured yet; the first one sets the length for the others. A voice without
    // a line is not compared and stays silent in this section.
    int total = -1;
    for (const Line& line : current.lines) {
      int units = 0;
      for (const Step& s : line.steps) units += s.units;
      if (total >= 0 && units != total)
        return fail("in section '" + current.name + "' voice '" + song.voices[size_t(line.voice)].name +
                    "' lasts " + std::to_string(units) + " units, not " + std::to_string(total));
      total = units;
    }
    for (const Line& line : current.lines) {
      int at = 0;
      const double gate = parts[size_t(line.voice)].gate / 100.0;
      for (const Step& s : line.steps) {
        double on = time + elapsed(at, total), off = time + elapsed(at + s.units, total);
        // The gate shortens the sounding time, not the step: a quarter at 120 lasts 0.5 seconds
        // and with gate 90 sounds for 0.45, while the next step still starts at 0.5.
        off = on + (off - on) * gate;
        for (int key : s.keys) song.notes.push_back({line.voice, key, s.velocity, on, off});
        at += s.units;
      }
    }
    time += elapsed(total, total);
    song.length = time;
    done.push_back(current);
    open = false;
    return true;
  }

  bool section(std::istringstream& words) {
    if (open) return fail("section inside a section");
    current = Section{};
    if (!(words >> current.name >> current.tempo)) return fail("section needs a name and a tempo");
    current.tempo2 = current.tempo;
    std::string word;
    if (words >> word && word != "from") {
      current.tempo2 = std::atof(word.c_str());
      // A failed read at the end of the line leaves the old word in place; uncleared, the second
      // tempo would be reported as unexpected below.
      if (!(words >> word)) word.clear();
    }
    if (current.tempo < 20 || current.tempo > 400 || current.tempo2 < 20 || current.tempo2 > 400)
      return fail("tempo out of 20..400");
    if (word == "from") {
      std::string other;
      int transpose = 0;
      if (!(words >> other)) return fail("from needs a section");
      if (words >> word) {
        if (word != "transpose" || !(words >> transpose)) return fail("expected transpose N");
      }
      const Section* found = nullptr;
      // Runs to the end, so among sections of the same name the latest closed one is taken.
      for (const Section& s : done)
        if (s.name == other) found = &s;
      if (!found) return fail("no section '" + other + "' before this one");
      // A copy, so transposing leaves the earlier section as it was for further use.
      current.lines = found->lines;
      for (Line& line : current.lines)
        for (Step& step : line.steps)
          for (int& key : step.keys) key += transpose;
    } else if (!word.empty()) {
      return fail("unexpected '" + word + "'");
    }
    if (done.empty()) song.first_tempo = current.tempo;
    open = true;
    // Keeps an indented line from continuing a voice of the previous section.
    last_voice = -1;
    return true;
  }

  bool instrument(std::istringstream& words) {
    Instrument ins;
    if (!(words >> ins.name)) return fail("instrument needs a name");
    for (uint8_t& b : ins.bytes) {
      std::string hex;
      // Exactly two hex digits are let through, so stoi below cannot throw.
      if (!(words >> hex) || hex.size() != 2 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return fail("instrument needs eleven hex bytes");
      b = uint8_t(std::stoi(hex, nullptr, 16));
    }
    song.instruments.push_back(ins);
    return true;
  }

  bool voice(std::istringstream& words) {
    Voice v;
    std::string instrument;
    Part part;
    if (!(words >> v.name >> instrument >> part.velocity >> part.gate))
      return fail("voice needs a name, an instrument, a velocity and a gate");
    if (find_voice(v.name) >= 0) return fail("voice '" + v.name + "' declared twice");
    v.instrument = -1;
    for (size_t i = 0; i < song.instruments.size(); ++i)
      if (song.instruments[i].name == instrument) v.instrument = int(i);
    if (v.instrument < 0) return fail("no instrument '" + instrument + "'");
    if (part.velocity < 1 || part.velocity > 127 || part.gate < 10 || part.gate > 100)
      return fail("velocity 1..127 and gate 10..100");
    // The index of a voice becomes its MIDI channel, which has four bits in the status byte.
    if (song.voices.size() == 16) return fail("more than 16 voices");
    song.voices.push_back(v);
    parts.push_back(part);
    return true;
  }

  bool line(const std::string& raw) {
    // A comment starts with a '#' of its own; inside a word it is a sharp.
    size_t hash = 0;
    // In `c4 f#3 # loud` the first # follows a letter and is skipped, the second follows a blank
    // and ends the text. Without a comment, hash is npos and substr takes the whole line.
    while ((hash = raw.find('#', hash)) != std::string::npos && hash > 0 && raw[hash - 1] != ' ' &&
           raw[hash - 1] != '\t')
      ++hash;
    std::string text = raw.substr(0, hash);
    std::istringstream words(text);
    std::string first;
    if (!(words >> first)) return true;
    if (first.back() == ':') {
      if (!open) return fail("notes outside a section");
      int v = find_voice(first.substr(0, first.size() - 1));
      if (v < 0) return fail("no voice '" + first + "'");
      last_voice = v;
      return notes(v, words, false);
    }
    // Tested before the commands: once a voice has notes in the open section, an indented `end` is
    // read as a pitch and refused.
    if ((raw[0] == ' ' || raw[0] == '\t') && open && last_voice >= 0) {  // a continued line
      // The first word is already consumed from `words`, but here it is a note.
      std::istringstream again(text);
      return notes(last_voice, again, true);
    }
    if (first == "title" || first == "composer" || first == "remarks") {
      std::string rest;
      std::getline(words >> std::ws, rest);
      while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.pop_back();
      (first == "title" ? song.title : first == "composer" ? song.composer : song.remarks) = rest;
      return true;
    }
    if (first == "ticks") {
      if (!(words >> song.ticks_per_second) || song.ticks_per_second < 18 || song.ticks_per_second > 1000)
        return fail("ticks must be 18..1000");
      return true;
    }
    if (first == "instrument") return instrument(words);
    if (first == "voice") return voice(words);
    if (first == "section") return section(words);
    if (first == "end") return open ? close() : fail("end without a section");
    return fail("unknown command '" + first + "'");
  }
};

}  // namespace

// Clears `song` first; after a failure it holds whatever was read up to the faulty line. The
// Parser is filled by position, so its initializer must follow the order of its members.
bool parse_score(const std::string& text, Song& song, std::string& error) {
  song = Song{};
  Parser p{song, error, 0, {}, {}, false, -1, {}, 0};
  std::istringstream lines(text);
  for (std::string raw; std::getline(lines, raw);) {
    ++p.line_number;
    if (!p.line(raw)) return false;
  }
  if (p.open) return p.fail("the last section has no end");
  if (song.notes.empty()) return p.fail("no notes");
  return true;
}

}  // namespace mkdata
