// The resident mouse driver behind INT 33h: reset, show, hide, status, set position and the
// x / y ranges, in the driver's virtual screen coordinates. It follows the physical mouse
// (host_mouse()) absolutely: the pointer goes where the host pointer is, kept in the ranges.
//
// Virtual screen: 640 x 200 in text mode (8 x 8 cells) and in the 320-pixel-wide modes
// (x = 2 x pixel); every other graphics mode uses its own pixels.
#pragma once
#include <cstdint>

namespace machine {

// Where the driver's code starts; its first byte is not an IRET, so a program that checks
// the vector before calling finds a driver there.
constexpr uint16_t MOUSE_DRIVER_SEGMENT = 0x0D00, MOUSE_DRIVER_OFFSET = 0x0010;

// Loads the driver (fresh state) into vector 33h when the machine has a mouse; without
// one the vector is left null and function 0 goes unanswered.
void install_mouse_driver();
// Takes the driver out of the vector table again.
void remove_mouse_driver();
// Power-on: no driver loaded, the pointer at rest (the vector goes with the table).
void mouse_driver_reset();

// Whether the physical mouse has changed (moved, buttons) since the driver last reported
// it: input the program has not seen yet, so it is not waiting for any.
bool mouse_news_waiting();

// The driver's pointer as a host draws it: in pixels of the current picture (text mode:
// 720 x 400), the arrow's tip at (x, y).
struct MousePointerView {
  bool shown = false;   // a driver is loaded and its hide counter is 0
  int x = 0, y = 0;
  uint64_t placed = 0;  // bumped whenever the program puts the pointer somewhere (reset,
                        // function 4), so that a host can bring its own pointer along
};
MousePointerView mouse_pointer();

}  // namespace machine
