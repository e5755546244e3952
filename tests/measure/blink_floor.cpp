// The least a program can spend here on a blinking cursor: an Xlib window that does
// nothing but show the cursor's phases, on the same clock as the program's text screen,
// each phase one small image sent without waiting for the server. idle_cpu.sh watches it
// as it watches the program's screens, so their figures can be read against this one.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "pc/host/sdl/blink_clock.h"

namespace {

int64_t now_us() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("blink_floor: no X display\n", stderr);
    return 1;
  }
  const int screen = DefaultScreen(display);
  const ::Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 640, 480,
                                              0, 0, BlackPixel(display, screen));
  XStoreName(display, window, "blink floor");
  XSelectInput(display, window, ExposureMask);
  XMapWindow(display, window);
  const GC gc = XCreateGC(display, window, 0, nullptr);
  // The text cursor of the screen: one cell wide, two lines high, at the first cell.
  std::vector<uint32_t> pixels(8 * 2);
  XImage* image = XCreateImage(display, DefaultVisual(display, screen), unsigned(DefaultDepth(display, screen)),
                               ZPixmap, 0, reinterpret_cast<char*>(pixels.data()), 8, 2, 32, 8 * 4);
  for (;;) {
    const int64_t now = now_us();
    const uint32_t colour = host::sdl::cursor_shown_at(now) ? 0xAAAAAA : 0;
    for (uint32_t& p : pixels) p = colour;
    XPutImage(display, window, gc, image, 0, 0, 8, 13, 8, 2);
    XFlush(display);
    const int64_t flip = host::sdl::next_flip_us(now, host::sdl::CURSOR_FRAMES);
    pollfd p{ConnectionNumber(display), POLLIN, 0};
    while (now_us() < flip) {
      if (poll(&p, 1, int((flip - now_us() + 999) / 1000)) > 0)
        while (XPending(display)) {
          XEvent event;
          XNextEvent(display, &event);
        }
    }
  }
}
