#include "pc/host/sdl/x11_direct.h"

#include "pc/host/sdl/x11_window.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace host::sdl {
namespace {

// SDL is asked at least this often while the program looks for input: it finishes a
// change of the focus 200 ms after the server told it.
constexpr Uint32 ASK_SDL_MS = 250;

// Larger updates (a new screen) go through SDL's shared-memory upload, which does not
// copy the pixels through the connection.
constexpr int LARGEST_DIRECT_PIXELS = 256 * 256;

Display* display = nullptr;
::Window target = 0;
GC gc = nullptr;  // only when the visual takes the surface's words as they are
Visual* visual = nullptr;
int depth = 0;
XImage* image = nullptr;  // over the surface's pixels, made again when they move
Uint32 asked_ms = 0;      // when SDL last read the server's events

bool native_little_endian() {
  const uint32_t one = 1;
  return *reinterpret_cast<const uint8_t*>(&one) == 1;
}

void forget_image() {
  if (!image) return;
  image->data = nullptr;  // the surface's own pixels
  XDestroyImage(image);
  image = nullptr;
}

bool take_event(SDL_Event& event) {
  return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

}  // namespace

const X11Window& x11_window() {
  static X11Window found;
  found = {display, target, gc != nullptr};
  return found;
}

bool x11_open(SDL_Window* window) {
  x11_close();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  target = info.info.x11.window;
  // The surface's words are 0x??RRGGBB: the visual must take them as they are.
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, target, &attributes) && attributes.depth == 24 &&
      attributes.visual->red_mask == 0xFF0000 && attributes.visual->green_mask == 0x00FF00 &&
      attributes.visual->blue_mask == 0x0000FF) {
    visual = attributes.visual;
    depth = attributes.depth;
    gc = XCreateGC(display, target, 0, nullptr);
  }
  return true;
}

void x11_close() {
  forget_image();
  if (display && gc) XFreeGC(display, gc);
  gc = nullptr;
  display = nullptr;
}

bool x11_upload(SDL_Surface* surface, const SDL_Rect& r) {
  if (!gc || surface->format->BytesPerPixel != 4 || r.w <= 0 || r.h <= 0 ||
      r.w * r.h > LARGEST_DIRECT_PIXELS || r.x < 0 || r.y < 0 || r.x + r.w > surface->w ||
      r.y + r.h > surface->h)
    return false;
  char* pixels = static_cast<char*>(surface->pixels);
  if (!image || image->data != pixels || image->width != surface->w ||
      image->height != surface->h || image->bytes_per_line != surface->pitch) {
    forget_image();
    image = XCreateImage(display, visual, unsigned(depth), ZPixmap, 0, pixels,
                         unsigned(surface->w), unsigned(surface->h), 32, surface->pitch);
    if (!image) return false;
    // The words are in this machine's order; Xlib turns them round for a server of the other.
    image->byte_order = native_little_endian() ? LSBFirst : MSBFirst;
  }
  XPutImage(display, target, gc, image, r.x, r.y, r.x, r.y, unsigned(r.w), unsigned(r.h));
  XFlush(display);
  return true;
}

bool x11_worth_asking() {
  if (!display) return true;
  const Uint32 now = SDL_GetTicks();
  // Reading, not only what Xlib has queued: it also takes what xcb below it holds.
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 ||
      now - asked_ms >= ASK_SDL_MS || XEventsQueued(display, QueuedAfterReading) > 0) {
    asked_ms = now;  // the caller asks now
    return true;
  }
  return false;
}

bool x11_waits() { return display != nullptr; }

Woken x11_wait(SDL_Event& event, int ms, int fd) {
  if (take_event(event)) return Woken::event;
  // Events read already (with a reply, say) do not make the connection readable; what is
  // still to be sent goes first.
  if (XEventsQueued(display, QueuedAfterFlush) == 0) {
    pollfd p[2] = {{ConnectionNumber(display), POLLIN, 0}, {fd, POLLIN, 0}};
    const int ready = poll(p, fd >= 0 ? 2 : 1, ms);
    if (ready > 0 && fd >= 0 && p[1].revents) return Woken::descriptor;
    const bool server_spoke = ready > 0 && p[0].revents;
    if (!server_spoke && SDL_GetTicks() - asked_ms < ASK_SDL_MS) return Woken::nothing;
  }
  SDL_PumpEvents();
  asked_ms = SDL_GetTicks();
  return take_event(event) ? Woken::event : Woken::nothing;
}

}  // namespace host::sdl
