// The text cursor's blink shown by the X server itself: the two pictures of the cursor's
// cell go to the server once, with the moments of the phases to come (the SYNC
// extension's server clock), on a connection of their own that the server holds back
// until each moment. The program then sleeps through the blink. Without X11 or the
// extension x11_blink_open() says no and the program shows each phase itself.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace host::sdl {

// For the window x11_open() found.
bool x11_blink_open();
void x11_blink_close();

// Starts the blink in the rectangle `r` of the window: `shown` and `hidden` are its
// pictures with the cursor and without (r.w x r.h words 0x??RRGGBB), the phases those
// of the cursor's clock (blink_clock.h) from `now_us` up to `until_us`. False when it
// cannot; nothing is then shown by the server.
bool x11_blink_start(const uint32_t* shown, const uint32_t* hidden, const SDL_Rect& r,
                     int64_t now_us, int64_t until_us);
// The phases of the running blink up to `until_us` as well.
void x11_blink_extend(int64_t until_us);
// Ends the blink: the server draws no phase of it after what the program sends next.
// Either phase may be on the screen then.
void x11_blink_stop();

}  // namespace host::sdl
