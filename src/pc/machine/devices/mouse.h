// The physical mouse as the host feels it: pointer position in pixels of the current
// screen and the buttons held. The driver behind INT 33h reads it.
#pragma once
#include <cstdint>

namespace machine {

constexpr uint8_t MOUSE_LEFT = 1, MOUSE_RIGHT = 2, MOUSE_MIDDLE = 4;

struct HostMouse {
  int x = 0, y = 0;
  uint8_t buttons = 0;
  uint8_t release_at_next_poll = 0;  // buttons of a click, let go when the driver next looks
  uint8_t unseen_presses = 0;        // pressed since the driver last looked
  bool moved = false;                // changed since the driver last looked
};

HostMouse& host_mouse();

}  // namespace machine
