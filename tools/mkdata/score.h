// The score of the music, a plain text of our own, and what it means in time.
//
//   # a comment, to the end of the line (a # inside a word is a sharp)
//   title TEXT / composer TEXT / remarks TEXT     stored in the music file
//   ticks N                                       driver ticks per second
//   instrument NAME B0 .. B10                     the eleven OPL register bytes of a voice
//                                                 (hex; the order of the 16-byte record)
//   voice NAME INSTRUMENT VELOCITY GATE           a part: its instrument, its loudness
//                                                 1..127 and how much of each note sounds,
//                                                 in percent
//   section NAME TEMPO [TEMPO2] [from OTHER [transpose N]]
//                                                 quarters per minute, changing evenly to
//                                                 TEMPO2 by the end; `from` starts with the
//                                                 lines of an earlier section, N semitones
//                                                 higher
//   VOICE: NOTE ...                               the voice's notes in the open section
//                                                 (indented lines continue them),
//                                                 replacing a line taken over by `from`
//   end                                           closes the section
//
// A NOTE is a pitch or `r` (rest) with an optional length: c4 is middle C, f#3 and bb2 carry
// accidentals, c4+e4+g4 is a chord; /1 /2 /4 /8 /16 are the lengths, a dot adds half. A note
// without a length has the length of the voice's previous one. `|` marks a bar and is only
// checked to fall on a whole bar of four quarters; @N sets the velocity from there on. All
// lines of a section must last equally long.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mkdata {

struct Instrument {
  std::string name;
  std::array<uint8_t, 11> bytes{};
};

struct Voice {
  std::string name;
  int instrument = 0;  // index into Song::instruments
};

// One sounding note, in seconds from the start of the piece.
struct Note {
  int voice = 0;
  int key = 60;  // MIDI note number
  int velocity = 100;
  double on = 0, off = 0;
};

struct Song {
  std::string title, composer, remarks;
  int ticks_per_second = 96;
  double first_tempo = 120;
  std::vector<Instrument> instruments;
  std::vector<Voice> voices;
  std::vector<Note> notes;
  double length = 0;  // seconds, to the end of the last section
};

// False with "line N: reason" in `error` when the text is not a correct score.
bool parse_score(const std::string& text, Song& song, std::string& error);

}  // namespace mkdata
