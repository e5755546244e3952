/*
 * Brings every device back to its power-on state in one fixed sequence, with the timer halted
 * first and the text screen set up last.
 */
#include "pc/machine/reset.h"

#include <cstring>

#include "pc/machine/devices/clock.h"
#include "pc/machine/devices/config.h"
#include "pc/machine/devices/heap.h"
#include "pc/machine/seam/input.h"
#include "pc/machine/devices/interrupts.h"
#include "pc/machine/bios/keyboard.h"
#include "pc/machine/devices/memory.h"
#include "pc/machine/bios/mouse_driver.h"
#include "pc/machine/sound/opl.h"
#include "pc/machine/devices/ports.h"
#include "pc/machine/sound/soundcard.h"
#include "pc/machine/sound/speaker.h"
#include "pc/machine/devices/timer.h"
#include "pc/machine/devices/video.h"

namespace machine {

void reset() {
  timer_reset();  // first: nothing may run on the timer while the rest is cleared
  clock_set_virtual(true);
  clock_reset();
  speaker_reset();
  opl_reset();
  dsp_reset();
  port_log_reset();
  key_clear();
  mouse_driver_reset();
  input_reset();
  interrupts_reset();
  std::memset(memory, 0, MEMORY_SIZE);
  heap_reset();
  config() = Config{};
  video() = Video{};
  // Needs the zeroed memory and the fresh Video above: run any earlier, what it sets up there
  // would be wiped again.
  set_text_mode();
}

}  // namespace machine
