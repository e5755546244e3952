// The music driver's sequencer: plays a CMF music block on the FM chip.
//
// The block is a stream of events, each after a delay in driver ticks (a variable-length
// number): notes on and off, program changes from the loaded instrument block, the CMF
// controllers (66h marker, 67h rhythm mode, 68h/69h transpose) and the end of the music
// (FF 2F or FC). It never reads outside the memory it was given: the end of the data
// ends the music as well.
//
// Not thread-safe by itself: the driver calls it under its lock.
#pragma once
#include <cstdint>

namespace programs::fmdrv {

// Linear addresses in the machine's memory; `end` is one past the last byte that may be read.
struct Span {
  uint32_t start = 0, end = 0;
};

void seq_reset(int64_t now_us);  // quiet chip, built-in voices, default speed
void seq_set_status(uint32_t at);
void seq_set_instruments(Span records, uint16_t count);
void seq_set_speed(uint16_t timer_divisor, int64_t now_us);
void seq_set_transpose(int16_t semitones);
bool seq_play(Span music, int64_t now_us);  // false: already playing
bool seq_stop(int64_t now_us);              // false: nothing was started
void seq_pause(int64_t now_us);
void seq_resume(int64_t now_us);
bool seq_playing();

// Plays what is due up to `up_to_us`; returns when the next event is due (or INT64_MAX).
int64_t seq_run_until(int64_t up_to_us);

}  // namespace programs::fmdrv
