// The speaker beep that honours the beeper switch, and the flag toggle.
#include "lasgraph/graphics.h"
#include "lasgraph/state.h"
#include "pc/crt/crt.h"

void BEEP(int16_t FREQ, int16_t DEL, bool STOPSOUND) {
  if (!SOUNDON) return;  // beeper off: no tone and no wait either
  crt::SOUND(uint32_t(FREQ));
  crt::DELAY(uint32_t(DEL));
  if (STOPSOUND) crt::NOSOUND();
}

void CHANGE(bool& WHAT) { WHAT = !WHAT; }
