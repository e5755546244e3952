#include "pc/programs/fmdriver_seq.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "pc/machine/devices/memory.h"
#include "pc/machine/sound/speaker.h"
#include "pc/programs/fmdriver_voices.h"

namespace programs::fmdrv {
namespace {

constexpr uint16_t DEFAULT_DIVISOR = uint16_t(machine::PIT_HZ / 96);  // 96 ticks a second
constexpr int64_t IDLE = std::numeric_limits<int64_t>::max();

// A file may ask for delays of 2^28 ticks of up to 65536 timer cycles each, months, and
// they add up. Cycles are counted up to LONGEST, over a century, which stands for never:
// sums and products stop there, and cycles become microseconds without a product past
// 64 bits, whatever the file says.
constexpr int64_t LONGEST = int64_t(1) << 52;

int64_t capped_sum(int64_t a, int64_t b) { return std::min(a + b, LONGEST); }  // both 0..LONGEST

int64_t capped_product(int64_t a, int64_t b) {  // both >= 0
  return b != 0 && a > LONGEST / b ? LONGEST : std::min(a * b, LONGEST);
}

// floor(c * 1000000 / PIT_HZ)
int64_t us_of_cycles(int64_t c) {
  return c / machine::PIT_HZ * 1000000 + c % machine::PIT_HZ * 1000000 / machine::PIT_HZ;
}

int64_t cycles_of_us(int64_t us) {
  if (us <= 0) return 0;
  return capped_sum(capped_product(us / 1000000, machine::PIT_HZ),
                    us % 1000000 * machine::PIT_HZ / 1000000);
}

// Where the program wants to see whether music plays (0: nowhere yet).
uint32_t status_at = 0;
Span instruments;
uint16_t instrument_count = 0;
uint32_t divisor = DEFAULT_DIVISOR;
int global_transpose = 0;  // semitones

bool playing = false;
bool started = false;  // something was played since the last stop or reset
bool paused = false;
int64_t paused_at = 0;
Span music;
uint32_t position = 0;
uint8_t running_status = 0;
// Time of the next event: a base moment plus timer cycles since then.
int64_t base_us = 0;
int64_t cycles = 0;

int program[MIDI_CHANNELS] = {};
int transpose_256[MIDI_CHANNELS] = {};

void set_status(uint8_t value) {
  if (status_at != 0) std::atomic_ref<uint8_t>(machine::memory[status_at]).store(value);
}

int64_t due_us() {
  const int64_t ahead = us_of_cycles(cycles);
  return base_us > IDLE - ahead ? IDLE : base_us + ahead;
}

bool next_byte(uint8_t& b) {
  if (position >= music.end) return false;
  b = machine::memory[position++];
  return true;
}

bool delta(uint32_t& ticks) {
  ticks = 0;
  for (int i = 0; i < 4; ++i) {
    uint8_t b = 0;
    if (!next_byte(b)) return false;
    ticks = ticks << 7 | (b & 0x7F);
    if (!(b & 0x80)) return true;
  }
  return true;  // longer numbers than MIDI allows end after four bytes
}

bool skip(uint32_t count) {
  if (count > music.end - position) return false;
  position += count;
  return true;
}

// The instruments of the file, each record read only where it lies inside the data.
Instrument file_instrument(int p) {
  if (instrument_count == 0) return built_in_voice(p);
  Instrument in{};
  const uint32_t at = instruments.start + uint32_t(p % instrument_count) * 16;
  for (uint32_t i = 0; i < 16; ++i)
    if (at + i >= instruments.start && at + i < instruments.end) in.b[i] = machine::memory[at + i];
  return in;
}

void controller(int64_t at, int channel, uint8_t number, uint8_t value) {
  switch (number) {
    case 0x66: set_status(value); break;  // a marker for the program
    case 0x67:
      voices_rhythm(at, value != 0);
      for (int& p : program) p = 0;
      break;
    case 0x68: transpose_256[channel] = value; break;
    case 0x69: transpose_256[channel] = -int(value); break;
    default: break;
  }
}

int transposed(int channel) { return transpose_256[channel] + global_transpose * 256; }

// One event; false at the end of the music.
bool event(int64_t at) {
  uint8_t b = 0;
  if (!next_byte(b)) return false;
  uint8_t first = 0;
  bool have_first = false;
  if (b < 0x80) {
    if (running_status == 0) return true;  // stray data byte
    first = b;
    have_first = true;
    b = running_status;
  } else if (b < 0xF0) {
    running_status = b;
  }
  auto data = [&](uint8_t& d) {
    if (have_first) {
      d = first;
      have_first = false;
      return true;
    }
    return next_byte(d);
  };
  const int channel = b & 0x0F;
  uint8_t d1 = 0, d2 = 0;
  switch (b & 0xF0) {
    case 0x80:
      if (!data(d1) || !data(d2)) return false;
      voices_note_off(at, channel, d1 & 0x7F);
      return true;
    case 0x90:
      if (!data(d1) || !data(d2)) return false;
      if (d2 == 0)
        voices_note_off(at, channel, d1 & 0x7F);
      else
        voices_note_on(at, channel, d1 & 0x7F, d2 & 0x7F, program[channel], transposed(channel));
      return true;
    case 0xA0: case 0xE0:  // key pressure, pitch bend: not played
      return data(d1) && data(d2);
    case 0xB0:
      if (!data(d1) || !data(d2)) return false;
      controller(at, channel, d1, d2);
      return true;
    case 0xC0:
      if (!data(d1)) return false;
      program[channel] = d1 & 0x7F;
      voices_program_changed(at, channel, program[channel]);
      return true;
    case 0xD0:
      return data(d1);
    default:
      break;
  }
  uint32_t length = 0;
  switch (b) {
    case 0xF0: case 0xF7:  // system exclusive: skipped
      return delta(length) && skip(length);
    case 0xFC: return false;
    case 0xFF:
      if (!next_byte(d1)) return false;
      if (d1 == 0x2F) return false;
      return delta(length) && skip(length);
    default: return true;
  }
}

void finish(int64_t at) {
  voices_all_off(at);
  playing = false;
  set_status(0);
}

}  // namespace

void seq_reset(int64_t now_us) {
  playing = started = paused = false;
  instruments = {};
  instrument_count = 0;
  voices_set_source(nullptr);
  divisor = DEFAULT_DIVISOR;
  global_transpose = 0;
  for (int c = 0; c < MIDI_CHANNELS; ++c) program[c] = transpose_256[c] = 0;
  voices_reset(now_us);
}

void seq_set_status(uint32_t at) {
  status_at = at;
  set_status(0);
}

void seq_set_instruments(Span records, uint16_t count) {
  instruments = records;
  instrument_count = count;
  voices_set_source(file_instrument);
}

void seq_set_speed(uint16_t timer_divisor, int64_t now_us) {
  const uint32_t next = timer_divisor == 0 ? 0x10000 : timer_divisor;
  if (playing) {  // the ticks still to come run at the new speed
    const int64_t elapsed = cycles_of_us(now_us - base_us);
    const int64_t left = cycles > elapsed ? cycles - elapsed : 0;
    base_us = now_us;
    cycles = capped_product(left / divisor, next);
  }
  divisor = next;
}

void seq_set_transpose(int16_t semitones) { global_transpose = semitones; }

bool seq_play(Span block, int64_t now_us) {
  if (playing) return false;
  music = block;
  position = block.start;
  running_status = 0;
  playing = started = true;
  paused = false;
  set_status(0xFF);
  base_us = now_us;
  uint32_t ticks = 0;
  if (!delta(ticks)) {
    finish(now_us);
    return true;
  }
  cycles = capped_product(ticks, divisor);
  return true;
}

bool seq_stop(int64_t now_us) {
  const bool was = started;
  if (playing) finish(now_us);
  started = false;
  set_status(0);
  return was;
}

void seq_pause(int64_t now_us) {
  if (!playing || paused) return;
  paused = true;
  paused_at = now_us;
  voices_all_off(now_us);
}

void seq_resume(int64_t now_us) {
  if (!paused) return;
  paused = false;
  base_us += now_us - paused_at;
}

bool seq_playing() { return playing; }

int64_t seq_run_until(int64_t up_to_us) {
  if (!playing || paused) return IDLE;
  while (playing && due_us() <= up_to_us) {
    const int64_t at = due_us();
    uint32_t ticks = 0;
    if (!event(at) || !delta(ticks)) {
      finish(at);
      break;
    }
    cycles = capped_sum(cycles, capped_product(ticks, divisor));
  }
  return playing ? due_us() : IDLE;
}

}  // namespace programs::fmdrv
