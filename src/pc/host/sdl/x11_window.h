// The window on the X server as x11_open() found it, for the window host's other X11
// parts (x11_blink).
#pragma once
#include <X11/Xlib.h>

namespace host::sdl {

struct X11Window {
  Display* display = nullptr;  // SDL's connection; null when the window is not on X11
  ::Window id = 0;
  // The window's visual takes the surface's words 0x??RRGGBB as they are (depth 24).
  bool takes_surface_pixels = false;
};

const X11Window& x11_window();

}  // namespace host::sdl
