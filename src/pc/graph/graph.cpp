/*
 * Keeps the one kernel state the drawing code shares and switches the machine's video between text
 * and graphics. INITGRAPH resolves driver and mode, sets up pixels and palette, then resets the
 * drawing and text settings. Failures are left in the kernel's result, which GRAPHRESULT hands
 * over once and clears.
 */
#include "pc/graph/graph.h"

#include <cstring>

#include "pc/graph/drawstate.h"
#include "pc/graph/state.h"
#include "pc/graph/text.h"
#include "pc/machine/devices/config.h"
#include "pc/machine/devices/memory.h"
#include "pc/machine/devices/video.h"

namespace graph {

KernelState& kernel() {
  static KernelState state;
  return state;
}

namespace {

void enter_mode(const GraphMode& m) {
  machine::Video& v = machine::video();
  v.graphics = true;
  v.bios_mode = m.bios_mode;
  v.gfx.width = m.width;
  v.gfx.height = m.height;
  v.gfx.cga_layout = m.cga_layout;
  v.gfx.colours = m.colours;
  // CGA-layout modes keep their pixels in machine memory at TEXT_SEGMENT; the others get a zeroed
  // buffer with one element per pixel.
  if (m.cga_layout) {
    v.gfx.pixels.clear();
    std::memset(&machine::MEM(machine::TEXT_SEGMENT, 0), 0, machine::CGA_BYTES);
  } else {
    v.gfx.pixels.assign(size_t(m.width) * m.height, 0);
  }
  default_palette(m, v.gfx.palette);
  machine::mark_video_changed();
}

}  // namespace

void DETECTGRAPH(int& driver, int& mode) {
  detect_for(machine::config().adapter, driver, mode);
  if (driver < 0) kernel().result = GRNOTDETECTED;
}

void INITGRAPH(int& driver, int& mode, std::string_view /*path: drivers are built in*/) {
  KernelState& k = kernel();
  if (driver == DETECT) {
    DETECTGRAPH(driver, mode);
    if (driver < 0) return;
  }
  const GraphMode* m = find_mode(driver, mode);
  if (!m) {
    // VGA with mode 3 gives GRINVALIDMODE, driver 12 GRINVALIDDRIVER; either way the kernel's
    // previous mode stays.
    k.result = driver >= CGA && driver <= SVGA256 ? GRINVALIDMODE : GRINVALIDDRIVER;
    driver = k.result;
    return;
  }
  enter_mode(*m);
  k.mode = m;
  k.in_graphics = true;
  k.result = GROK;
  // The defaults depend on the mode's size and colours, so they follow it.
  reset_drawing_state();
  reset_text_state();
}

// Leaves the kernel's mode set, so GETMAXX still answers for it; after CLOSEGRAPH it returns 0.
void RESTORECRTMODE() {
  kernel().in_graphics = false;
  machine::set_text_mode();
}

void CLOSEGRAPH() {
  KernelState& k = kernel();
  k.mode = nullptr;
  k.in_graphics = false;
  machine::set_text_mode();
}

int GRAPHRESULT() {
  int result = kernel().result;
  kernel().result = GROK;
  return result;
}

int REGISTERBGIDRIVER(const void*) { return 0; }
int REGISTERBGIFONT(const void*) { return 0; }

int GETMAXX() { return kernel().mode ? kernel().mode->width - 1 : 0; }
int GETMAXY() { return kernel().mode ? kernel().mode->height - 1 : 0; }
int GETMAXCOLOR() { return kernel().mode ? kernel().mode->colours - 1 : 0; }

}  // namespace graph
