#include "pc/machine/bios/mouse_driver.h"

#include <algorithm>
#include <cstring>

#include "pc/machine/devices/config.h"
#include "pc/machine/seam/input.h"
#include "pc/machine/devices/interrupts.h"
#include "pc/machine/devices/memory.h"
#include "pc/machine/devices/mouse.h"
#include "pc/machine/devices/video.h"

namespace machine {
namespace {

struct Range {
  int min = 0, max = 0;
};

struct DriverState {
  bool loaded = false;
  int hide_counter = -1;  // shown at 0
  int x = 0, y = 0;       // virtual coordinates
  Range xr, yr;
  uint8_t reported = 0;   // buttons of the last status call
  uint64_t placed = 0;
};

DriverState driver;

bool text_screen() { return !video().graphics; }

// Virtual units per picture pixel horizontally (graphics modes only).
int x_scale() { return video().gfx.width == 320 ? 2 : 1; }

// In text mode a cell is 8 x 8 virtual units, so the screen is 640 x 200 of them.
constexpr int CELL_UNITS = 8;

int virtual_width() {
  return text_screen() ? TEXT_COLUMNS * CELL_UNITS : video().gfx.width * x_scale();
}
int virtual_height() { return text_screen() ? TEXT_ROWS * CELL_UNITS : video().gfx.height; }

// Text mode reports whole cells: multiples of CELL_UNITS.
int to_cell(int v) { return text_screen() ? v & ~(CELL_UNITS - 1) : v; }

void keep_in_ranges() {
  driver.x = to_cell(std::clamp(driver.x, driver.xr.min, driver.xr.max));
  driver.y = to_cell(std::clamp(driver.y, driver.yr.min, driver.yr.max));
}

// The virtual point of a picture pixel, and back.
void picture_to_virtual(int px, int py, int& vx, int& vy) {
  if (text_screen()) {
    vx = px / TEXT_CELL_WIDTH * CELL_UNITS;
    vy = py / TEXT_CELL_HEIGHT * CELL_UNITS;
  } else {
    vx = px * x_scale();
    vy = py;
  }
}

void virtual_to_picture(int vx, int vy, int& px, int& py) {
  if (text_screen()) {
    px = vx / CELL_UNITS * TEXT_CELL_WIDTH;
    py = vy / CELL_UNITS * TEXT_CELL_HEIGHT;
  } else {
    px = vx / x_scale();
    py = vy;
  }
}

// The program put the pointer somewhere: the host's idea of the mouse goes along, so that
// the next motion continues from there instead of jumping back.
void host_follows() {
  virtual_to_picture(driver.x, driver.y, host_mouse().x, host_mouse().y);
  ++driver.placed;
}

Range ordered(uint16_t a, uint16_t b) {
  Range r{int(a), int(b)};
  if (r.min > r.max) std::swap(r.min, r.max);
  if (text_screen()) r.min = to_cell(r.min), r.max = to_cell(r.max);
  return r;
}

void reset(REGISTERS& r) {
  driver.hide_counter = -1;
  driver.xr = {0, virtual_width() - 1};
  driver.yr = {0, virtual_height() - 1};
  driver.x = virtual_width() / 2;
  driver.y = virtual_height() / 2;
  keep_in_ranges();
  host_follows();
  r.AX = 0xFFFF;
  r.BX = 2;
}

bool host_has_news() {
  const HostMouse& h = host_mouse();
  return h.moved || h.buttons != driver.reported;
}

void status(REGISTERS& r) {
  input_pump();
  if (host_has_news()) {
    input_found();
  } else {
    // Nothing new: the program may be waiting on the mouse; the wait can bring something.
    input_found_nothing(false);
  }
  HostMouse& h = host_mouse();
  if (h.moved) {
    picture_to_virtual(h.x, h.y, driver.x, driver.y);
    keep_in_ranges();
    h.moved = false;
  }
  r.BX = h.buttons & (MOUSE_LEFT | MOUSE_RIGHT | MOUSE_MIDDLE);
  r.CX = uint16_t(driver.x);
  r.DX = uint16_t(driver.y);
  driver.reported = h.buttons;
  h.unseen_presses = 0;
  // A click (scripted, or pressed and let go between two looks) has now been seen pressed once; it comes up before the next look.
  if (h.release_at_next_poll) {
    h.buttons &= uint8_t(~h.release_at_next_poll);
    h.release_at_next_poll = 0;
  }
}

void interrupt_33(REGISTERS& r) {
  switch (r.AX) {
    case 0x0000:
      reset(r);
      break;
    case 0x0001:
      if (driver.hide_counter < 0) ++driver.hide_counter;
      break;
    case 0x0002:
      --driver.hide_counter;
      break;
    case 0x0003:
      status(r);
      break;
    case 0x0004:
      driver.x = r.CX;
      driver.y = r.DX;
      keep_in_ranges();
      host_follows();
      break;
    case 0x0007:
      driver.xr = ordered(r.CX, r.DX);
      keep_in_ranges();
      break;
    case 0x0008:
      driver.yr = ordered(r.CX, r.DX);
      keep_in_ranges();
      break;
    default:
      break;  // functions this machine's programs do not call
  }
}

}  // namespace

void install_mouse_driver() {
  if (!config().mouse) {
    remove_mouse_driver();
    return;
  }
  driver = DriverState{};
  driver.loaded = true;
  driver.reported = host_mouse().buttons;
  // What stands in memory where the vector points: a jump over the driver's name, as a
  // resident program would have it; never an IRET.
  static const uint8_t code[] = {0xEB, 0x10, 'L', 'U', 'M', 'O', 'U', 'S', 'E', 0};
  std::memcpy(&MEM(MOUSE_DRIVER_SEGMENT, MOUSE_DRIVER_OFFSET), code, sizeof code);
  set_vector(0x33, {MOUSE_DRIVER_SEGMENT, MOUSE_DRIVER_OFFSET}, interrupt_33);
}

void remove_mouse_driver() {
  set_vector(0x33, {}, {});
  driver = DriverState{};
}

bool mouse_news_waiting() { return driver.loaded && host_has_news(); }

MousePointerView mouse_pointer() {
  MousePointerView view;
  view.shown = driver.loaded && driver.hide_counter == 0;
  virtual_to_picture(driver.x, driver.y, view.x, view.y);
  view.placed = driver.placed;
  return view;
}

void mouse_driver_reset() {
  driver = DriverState{};
  host_mouse() = HostMouse{};
}

}  // namespace machine
