// The music driver's voices: which FM channel sounds which note, instruments, pitch, and
// the rhythm section.
#pragma once
#include <cstdint>

namespace programs::fmdrv {

constexpr int MIDI_CHANNELS = 16;

// One instrument record as a CMF file holds it: bytes 0 to 10 go to the chip.
struct Instrument {
  uint8_t b[16];
};

// The instrument for a program (the file's records, or the built-in voices).
using InstrumentSource = Instrument (*)(int program);

void voices_reset(int64_t at);
void voices_set_source(InstrumentSource source);  // the voices load afresh from it
void voices_note_on(int64_t at, int channel, int note, int velocity, int program, int transpose_256);
void voices_note_off(int64_t at, int channel, int note);
void voices_program_changed(int64_t at, int channel, int program);
void voices_rhythm(int64_t at, bool on);
void voices_all_off(int64_t at);

// The built-in voices, used before a file gives its own.
constexpr int BUILT_IN_VOICES = 16;
Instrument built_in_voice(int n);

}  // namespace programs::fmdrv
