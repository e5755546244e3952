/*
 * Returns the machine to power-on by calling each part's own reset, then clearing memory,
 * configuration and display.
 */
#include "pc/machine/reset.h"

#include <cstring>

#include "pc/machine/clock.h"
#include "pc/machine/config.h"
#include "pc/machine/heap.h"
#include "pc/machine/input.h"
#include "pc/machine/interrupts.h"
#include "pc/machine/keyboard.h"
#include "pc/machine/memory.h"
#include "pc/machine/mouse_driver.h"
#include "pc/machine/opl.h"
#include "pc/machine/ports.h"
#include "pc/machine/soundcard.h"
#include "pc/machine/speaker.h"
#include "pc/machine/timer.h"
#include "pc/machine/video.h"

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
  // This has to follow the memset and the new Video: it fills the zeroed screen memory with spaces
  // of attribute 07h and raises the generation from 0 to 1.
  set_text_mode();
}

}  // namespace machine
