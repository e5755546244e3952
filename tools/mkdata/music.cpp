// The intro and menu music as a Creative Music File: header, one instrument, and one
// music block of MIDI-style events, each after its delta time in driver ticks.
//
// For now a short phrase on one voice; the real piece comes from a score in data/ later.
#include "mkdata.h"

namespace mkdata {

namespace {

void put16(std::vector<uint8_t>& out, size_t at, uint16_t value) {
  out[at] = uint8_t(value & 0xFF);
  out[at + 1] = uint8_t(value >> 8);
}

// Delta times below 128 ticks fit one byte of the variable-length encoding.
void event(std::vector<uint8_t>& out, uint8_t delta, std::initializer_list<uint8_t> bytes) {
  out.push_back(delta);
  out.insert(out.end(), bytes);
}

}  // namespace

std::vector<uint8_t> make_music() {
  constexpr uint16_t HEADER_SIZE = 0x28, INSTRUMENT_SIZE = 16;
  constexpr uint16_t TICKS_PER_QUARTER = 48, TICKS_PER_SECOND = 96;

  std::vector<uint8_t> out(HEADER_SIZE, 0);
  out[0] = 'C', out[1] = 'T', out[2] = 'M', out[3] = 'F';
  out[4] = 1, out[5] = 1;  // version 1.1: minor, major
  put16(out, 0x06, HEADER_SIZE);                    // instrument block
  put16(out, 0x08, HEADER_SIZE + INSTRUMENT_SIZE);  // music block
  put16(out, 0x0A, TICKS_PER_QUARTER);
  put16(out, 0x0C, TICKS_PER_SECOND);
  // 0x0E..0x13: no title, composer or remarks.
  out[0x14] = 1;  // channel 0 in use
  put16(out, 0x24, 1);    // one instrument
  put16(out, 0x26, 120);  // basic tempo

  // A soft, plucked voice: modulator then carrier for each register pair, then
  // feedback/connection; bytes 11..15 stay zero.
  const uint8_t instrument[INSTRUMENT_SIZE] = {
      0x01, 0x01,  // 20h: multiple 1
      0x18, 0x00,  // 40h: modulator level down, carrier full
      0xF2, 0xF3,  // 60h: fast attack, slow decay
      0x54, 0x45,  // 80h: sustain level, release
      0x00, 0x00,  // E0h: sine waves
      0x06,        // C0h: feedback 3, FM
  };
  out.insert(out.end(), instrument, instrument + INSTRUMENT_SIZE);

  event(out, 0, {0xB0, 0x67, 0x00});  // nine melodic voices, before any program change
  event(out, 0, {0xC0, 0x00});        // instrument 0 on channel 0
  const uint8_t notes[] = {60, 64, 67, 72, 67, 64, 60};
  for (uint8_t note : notes) {
    event(out, 0, {0x90, note, 0x60});
    event(out, TICKS_PER_QUARTER, {0x90, note, 0x00});  // note-off as a zero velocity
  }
  event(out, TICKS_PER_QUARTER, {0xFF, 0x2F, 0x00});  // end of music
  return out;
}

}  // namespace mkdata
