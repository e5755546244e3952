// The runtime's pseudo-random numbers: a linear congruential generator on a 32-bit seed
// (seed := seed * 134775813 + 1, modulo 2^32), seeded from the time of day.
#pragma once
#include <cstdint>

namespace crt {

extern uint32_t RANDSEED;

// Seeds from the DOS time of day: hour and minute in the low 16 bits, second and
// hundredths in the high 16 bits, as the time service returns them in CX and DX.
void RANDOMIZE();

// A whole number from 0 to N - 1, all equally likely; 0 when N is 0 or less. Advances
// the seed once, also for N = 0.
int RANDOM(int N);

}  // namespace crt
