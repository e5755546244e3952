#include "pc/programs/fmdriver_voices.h"

#include <cmath>

#include "pc/machine/sound/opl.h"

namespace programs::fmdrv {
namespace {

constexpr int CHIP_CHANNELS = 9;
constexpr uint8_t OPERATOR[CHIP_CHANNELS] = {0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x12};
constexpr double CHIP_CLOCK_HZ = 49716.0;
constexpr uint8_t KEY_ON = 0x20;
// Register BDh: deep tremolo and vibrato; bit 5 switches the rhythm section on.
constexpr uint8_t DEPTH = 0xC0, RHYTHM_ON = 0x20;
constexpr int FIRST_DRUM_CHANNEL = 11;  // MIDI channels 11..15 are the drums in rhythm mode

struct Voice {
  int channel = -1;     // the MIDI channel it last served
  int program = -1;     // the instrument loaded into it
  int note = 0;
  bool sounding = false;
  uint64_t started = 0;  // for taking the oldest when all sound
  uint8_t key_byte = 0;  // Bxh without the key-on bit
};

Voice voices[CHIP_CHANNELS];
uint64_t note_count = 0;
bool rhythm = false;
uint8_t drums = 0;  // the key bits of BDh
InstrumentSource source = nullptr;
int drum_program[MIDI_CHANNELS] = {};

void put(int64_t at, uint8_t reg, uint8_t value) { machine::opl_write_at(at, reg, value); }

int melodic_voices() { return rhythm ? 6 : CHIP_CHANNELS; }

Instrument instrument(int program) { return source ? source(program) : built_in_voice(program); }

void load(int64_t at, int v, const Instrument& in) {
  const uint8_t m = OPERATOR[v], c = uint8_t(m + 3);
  put(at, uint8_t(0x20 + m), in.b[0]);
  put(at, uint8_t(0x20 + c), in.b[1]);
  put(at, uint8_t(0x40 + m), in.b[2]);
  put(at, uint8_t(0x40 + c), in.b[3]);
  put(at, uint8_t(0x60 + m), in.b[4]);
  put(at, uint8_t(0x60 + c), in.b[5]);
  put(at, uint8_t(0x80 + m), in.b[6]);
  put(at, uint8_t(0x80 + c), in.b[7]);
  put(at, uint8_t(0xE0 + m), in.b[8]);
  put(at, uint8_t(0xE0 + c), in.b[9]);
  put(at, uint8_t(0xC0 + v), in.b[10]);
}

// A drum has one operator, programmed from the record's modulator bytes.
void load_operator(int64_t at, uint8_t op, const Instrument& in) {
  put(at, uint8_t(0x20 + op), in.b[0]);
  put(at, uint8_t(0x40 + op), in.b[2]);
  put(at, uint8_t(0x60 + op), in.b[4]);
  put(at, uint8_t(0x80 + op), in.b[6]);
  put(at, uint8_t(0xE0 + op), in.b[8]);
}

// Softer notes turn the carrier's output level down; the key scale level stays.
uint8_t carrier_level(uint8_t level, int velocity) {
  const int attenuation = level & 0x3F;
  const int louder = (63 - attenuation) * velocity / 127;
  return uint8_t((level & 0xC0) | (63 - louder));
}

// Frequency number and block of a note (in 1/256 semitones), the smallest block that fits.
void pitch(int note_256, uint16_t& fnum, uint8_t& block) {
  const double hz = 440.0 * std::pow(2.0, (note_256 / 256.0 - 69.0) / 12.0);
  for (block = 0; block < 8; ++block) {
    const double f = hz * std::pow(2.0, 20 - block) / CHIP_CLOCK_HZ;
    if (f <= 1023.0) {
      fnum = uint16_t(std::lround(f));
      if (fnum > 1023) fnum = 1023;
      return;
    }
  }
  block = 7;
  fnum = 1023;
}

void set_pitch(int64_t at, int v, int note_256, bool key_on, uint8_t* key_byte) {
  uint16_t fnum = 0;
  uint8_t block = 0;
  pitch(note_256, fnum, block);
  const uint8_t b = uint8_t(block << 2 | fnum >> 8);
  put(at, uint8_t(0xA0 + v), uint8_t(fnum & 0xFF));
  put(at, uint8_t(0xB0 + v), uint8_t(b | (key_on ? KEY_ON : 0)));
  if (key_byte) *key_byte = b;
}

void key_off(int64_t at, int v) {
  put(at, uint8_t(0xB0 + v), voices[v].key_byte);
  voices[v].sounding = false;
}

// A released voice of the same channel, else one never used, else any released one,
// else the one sounding longest.
int choose_voice(int channel) {
  const int n = melodic_voices();
  for (int v = 0; v < n; ++v)
    if (!voices[v].sounding && voices[v].channel == channel) return v;
  for (int v = 0; v < n; ++v)
    if (voices[v].channel < 0) return v;
  for (int v = 0; v < n; ++v)
    if (!voices[v].sounding) return v;
  int oldest = 0;
  for (int v = 1; v < n; ++v)
    if (voices[v].started < voices[oldest].started) oldest = v;
  return oldest;
}

struct Drum {
  uint8_t bit;
  int chip_channel;  // whose pitch it plays at
  int op;            // its operator, or -1 for the bass drum's two
};
constexpr Drum DRUMS[5] = {
    {0x10, 6, -1},    // bass drum
    {0x08, 7, 0x14},  // snare: channel 7's carrier
    {0x04, 8, 0x12},  // tom: channel 8's modulator
    {0x02, 8, 0x15},  // cymbal: channel 8's carrier
    {0x01, 7, 0x11},  // hi-hat: channel 7's modulator
};

void drum_on(int64_t at, int channel, int note, int transpose_256) {
  const Drum& d = DRUMS[channel - FIRST_DRUM_CHANNEL];
  const Instrument in = instrument(drum_program[channel]);
  if (d.op < 0)
    load(at, d.chip_channel, in);
  else
    load_operator(at, uint8_t(d.op), in);
  set_pitch(at, d.chip_channel, note * 256 + transpose_256, false, nullptr);
  drums &= uint8_t(~d.bit);
  put(at, 0xBD, uint8_t(DEPTH | RHYTHM_ON | drums));  // a drum strikes on a rising key bit
  drums |= d.bit;
  put(at, 0xBD, uint8_t(DEPTH | RHYTHM_ON | drums));
}

void drum_off(int64_t at, int channel) {
  drums &= uint8_t(~DRUMS[channel - FIRST_DRUM_CHANNEL].bit);
  put(at, 0xBD, uint8_t(DEPTH | RHYTHM_ON | drums));
}

bool is_drum(int channel) { return rhythm && channel >= FIRST_DRUM_CHANNEL; }

}  // namespace

void voices_set_source(InstrumentSource s) {
  source = s;
  for (Voice& v : voices) v.program = -1;
}

void voices_reset(int64_t at) {
  for (int v = 0; v < CHIP_CHANNELS; ++v) {
    voices[v] = Voice{};
    put(at, uint8_t(0xB0 + v), 0);
  }
  rhythm = false;
  drums = 0;
  for (int& p : drum_program) p = 0;
  put(at, 0xBD, DEPTH);
}

void voices_note_on(int64_t at, int channel, int note, int velocity, int program,
                    int transpose_256) {
  if (is_drum(channel)) {
    drum_program[channel] = program;
    drum_on(at, channel, note, transpose_256);
    return;
  }
  const int v = choose_voice(channel);
  Voice& voice = voices[v];
  if (voice.sounding) key_off(at, v);
  Instrument in = instrument(program);
  if (voice.program != program) load(at, v, in);
  put(at, uint8_t(0x40 + OPERATOR[v] + 3), carrier_level(in.b[3], velocity));
  set_pitch(at, v, note * 256 + transpose_256, true, &voice.key_byte);
  voice.channel = channel;
  voice.program = program;
  voice.note = note;
  voice.sounding = true;
  voice.started = ++note_count;
}

void voices_note_off(int64_t at, int channel, int note) {
  if (is_drum(channel)) {
    drum_off(at, channel);
    return;
  }
  for (int v = 0; v < melodic_voices(); ++v)
    if (voices[v].sounding && voices[v].channel == channel && voices[v].note == note) key_off(at, v);
}

void voices_program_changed(int64_t at, int channel, int program) {
  if (is_drum(channel)) {
    drum_program[channel] = program;
    return;
  }
  for (int v = 0; v < melodic_voices(); ++v)
    if (voices[v].sounding && voices[v].channel == channel) {
      load(at, v, instrument(program));
      voices[v].program = program;
    }
}

void voices_rhythm(int64_t at, bool on) {
  if (on == rhythm) return;
  voices_all_off(at);
  rhythm = on;
  drums = 0;
  for (int v = 6; v < CHIP_CHANNELS; ++v) voices[v].program = -1;  // the drums reprogram them
  put(at, 0xBD, uint8_t(DEPTH | (on ? RHYTHM_ON : 0)));
}

void voices_all_off(int64_t at) {
  for (int v = 0; v < CHIP_CHANNELS; ++v)
    if (voices[v].sounding) key_off(at, v);
  if (drums) {
    drums = 0;
    put(at, 0xBD, uint8_t(DEPTH | (rhythm ? RHYTHM_ON : 0)));
  }
}

Instrument built_in_voice(int n) {
  // Sixteen voices of our own: pianos, organs, strings, brass, plucked and bells.
  static const Instrument BANK[BUILT_IN_VOICES] = {
      {{0x21, 0x11, 0x4C, 0x00, 0xF1, 0xF2, 0x63, 0x72, 0x00, 0x00, 0x04}},
      {{0x01, 0x11, 0x4F, 0x00, 0xF1, 0xD2, 0x53, 0x74, 0x00, 0x00, 0x06}},
      {{0x32, 0x21, 0x16, 0x00, 0x73, 0x74, 0x14, 0x26, 0x00, 0x00, 0x08}},
      {{0xE2, 0xE1, 0x9A, 0x00, 0xF2, 0xF2, 0x01, 0x03, 0x00, 0x00, 0x01}},
      {{0x31, 0x21, 0x1C, 0x80, 0x41, 0x92, 0x0B, 0x3B, 0x00, 0x00, 0x0E}},
      {{0x21, 0x21, 0x19, 0x80, 0x53, 0x62, 0x45, 0x36, 0x00, 0x00, 0x0C}},
      {{0x01, 0x01, 0x4F, 0x00, 0xF1, 0xF2, 0x53, 0x74, 0x00, 0x00, 0x06}},
      {{0x07, 0x12, 0x4F, 0x00, 0xF2, 0xF2, 0x60, 0x72, 0x00, 0x00, 0x08}},
      {{0x17, 0x01, 0x4F, 0x00, 0xF2, 0xF2, 0x61, 0x72, 0x01, 0x00, 0x08}},
      {{0x13, 0x01, 0x8D, 0x00, 0xF2, 0xF2, 0x22, 0x74, 0x00, 0x00, 0x0A}},
      {{0x03, 0x11, 0x4F, 0x00, 0xF1, 0xF3, 0x53, 0x74, 0x00, 0x00, 0x06}},
      {{0x61, 0x61, 0x1B, 0x80, 0x51, 0x52, 0x14, 0x16, 0x00, 0x00, 0x06}},
      {{0x24, 0x31, 0x4F, 0x00, 0xF2, 0x52, 0x0B, 0x0B, 0x00, 0x00, 0x0E}},
      {{0x03, 0x21, 0x8A, 0x00, 0xF1, 0xF4, 0x23, 0x34, 0x00, 0x00, 0x0A}},
      {{0x00, 0x01, 0x0B, 0x00, 0xA8, 0xD6, 0x4C, 0x4F, 0x00, 0x00, 0x00}},
      {{0x01, 0x01, 0x00, 0x00, 0xF8, 0xF8, 0xB5, 0xB5, 0x00, 0x00, 0x07}},
  };
  return BANK[((n % BUILT_IN_VOICES) + BUILT_IN_VOICES) % BUILT_IN_VOICES];
}

}  // namespace programs::fmdrv
