#include "pc/crt/random.h"

#include "pc/machine/devices/clock.h"

namespace crt {

uint32_t RANDSEED = 0;

void RANDOMIZE() {
  const machine::TimeOfDay now = machine::time_of_day();
  const uint32_t cx = uint32_t(now.hour) << 8 | uint32_t(now.minute);
  const uint32_t dx = uint32_t(now.second) << 8 | uint32_t(now.hundredths);
  RANDSEED = dx << 16 | cx;
}

int RANDOM(int N) {
  RANDSEED = RANDSEED * 134775813u + 1u;
  if (N <= 0) return 0;
  // The seed as a fraction of 2^32, scaled to N: the high bits decide, not the weak low ones.
  return int((uint64_t(RANDSEED) * uint64_t(N)) >> 32);
}

}  // namespace crt
