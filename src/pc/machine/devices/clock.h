// The machine's one clock, in microseconds since power-on.
//
// With a real host it follows the wall clock; with the headless host it is virtual and
// moves only through waits, so a whole game runs in milliseconds and repeats exactly.
#pragma once
#include <cstdint>

namespace machine {

// The programmable interval timer's input clock: the speaker's tones, the time of day's
// ticks and the music driver's timer all count in its periods.
constexpr uint32_t PIT_HZ = 1193180;

void clock_set_virtual(bool is_virtual);
bool clock_is_virtual();

int64_t now_us();

// Waits keep a running deadline: a wait that starts right after another one continues
// from that one's deadline, so 450 waits of 1 ms take 450 ms and not 450 ms plus the
// time spent between them.
void wait_ms(uint32_t ms);

// Lets time pass up to an absolute moment (virtual: jumps; real: sleeps and spins).
void wait_until_us(int64_t deadline_us);

// The program waited for input: the next wait starts a new chain of deadlines.
void clock_break_chain();

// The headless host lets time pass with this while the program waits for input.
void clock_advance_virtual_us(int64_t us);

// Power-on: the virtual clock at 0, no chain of deadlines.
void clock_reset();

// The time of day as DOS reports it: counted in timer ticks (65536 periods of the
// PIT_HZ timer, about 18.2 a second), so the hundredths move in steps of about 5.5.
// The virtual clock starts at VIRTUAL_START_OF_DAY so that headless runs repeat exactly;
// the real clock gives the host's local time.
struct TimeOfDay {
  int hour, minute, second, hundredths;
};
constexpr int64_t VIRTUAL_START_OF_DAY_US = int64_t(12) * 3600 * 1000000;  // 12:00:00.00
TimeOfDay time_of_day();

}  // namespace machine
