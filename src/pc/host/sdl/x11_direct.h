// What the window host does with the X server itself, below SDL, where SDL's own way costs
// a wake-up: small changes of the picture sent without waiting for the server (SDL waits
// for its reply after every update, a second wake-up for each blink phase of a cursor),
// and a wait that watches the server's connection and another descriptor at once (no
// thread of its own to wake SDL's wait). Without X11 x11_open() says no, on a visual that
// does not take the surface's pixels as they are x11_upload() does, and SDL's ways are used.
#pragma once
#include <SDL.h>

namespace host::sdl {

// How a wait for input ended.
enum class Woken { nothing, event, descriptor };

// Finds the X connection and the window; false when the window is not on X11.
bool x11_open(SDL_Window* window);
void x11_close();

// Sends the rectangle `r` of `surface` (the window's surface) to the window without
// waiting; false when it is too large to be worth copying or cannot go this way.
bool x11_upload(SDL_Surface* surface, const SDL_Rect& r);

// False when SDL has nothing new to give: the server has sent nothing since SDL last
// looked, neither Xlib nor SDL holds an event, and SDL looked only a moment ago (it
// finishes some changes, of the focus say, a little after they came). Asking SDL costs
// more than this look.
bool x11_worth_asking();

// Whether x11_wait can be used.
bool x11_waits();
// Waits up to `ms` milliseconds for an SDL event (taken into `event`) or, with `fd` >= 0,
// for `fd` to be readable. Only SDL's own events and the X server's end it: an event
// pushed from another thread waits for the next of those.
Woken x11_wait(SDL_Event& event, int ms, int fd);

}  // namespace host::sdl
