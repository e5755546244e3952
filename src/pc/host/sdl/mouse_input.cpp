/*
 * Turns window mouse events into the state of machine::host_mouse(), and brings the system pointer
 * along when the driver's pointer is placed. The last window position is kept, so that it can be
 * mapped again when the screen size changes. Motion and buttons are first offered to the
 * outside_takes functions, and what those take never reaches the shared state here.
 */
#include "pc/host/sdl/mouse_input.h"

#include "pc/host/host.h"
#include "pc/machine/devices/mouse.h"
#include "pc/machine/bios/mouse_driver.h"

namespace host::sdl {
namespace {

uint8_t button_bit(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: return machine::MOUSE_LEFT;
    case SDL_BUTTON_RIGHT: return machine::MOUSE_RIGHT;
    case SDL_BUTTON_MIDDLE: return machine::MOUSE_MIDDLE;
    default: return 0;
  }
}

void set_buttons(uint8_t buttons) {
  machine::HostMouse& mouse = machine::host_mouse();
  if (mouse.buttons == buttons) return;
  mouse.buttons = buttons;
  mouse.moved = true;  // anything new for the driver, so that a press ends a wait
}

}  // namespace

void MouseInput::move_to(const Window& window) {
  // Noted before the early returns, so refresh() does not map the same size again on every call.
  mapped_size_ = window.screen_size();
  const Point p = window.window_to_screen(window_x_, window_y_);
  if (outside_takes_pointer(p.x, p.y)) return;  // a recording hands it over at an input point
  machine::HostMouse& mouse = machine::host_mouse();
  if (mouse.x == p.x && mouse.y == p.y) return;
  mouse.x = p.x;
  mouse.y = p.y;
  mouse.moved = true;
}

void MouseInput::on_motion(const Window& window, int window_x, int window_y) {
  window_x_ = window_x;
  window_y_ = window_y;
  inside_ = true;
  move_to(window);
  show_system_pointer(window);
}

void MouseInput::on_button(Uint8 sdl_button, bool down) {
  const uint8_t bit = button_bit(sdl_button);
  if (outside_takes_button(bit, down)) return;  // a recording: one input point each
  machine::HostMouse& mouse = machine::host_mouse();
  if (down) {
    // A new press cancels a release still pending: tap, then press and hold before the driver
    // looks, and the button stays down.
    mouse.release_at_next_poll &= uint8_t(~bit);
    mouse.unseen_presses |= bit;
    set_buttons(mouse.buttons | bit);
  } else if (mouse.unseen_presses & bit) {
    // Let go before the driver looked (a tap on a touchpad): the press is still seen
    // once, and the button comes up at the look after it.
    mouse.release_at_next_poll |= bit;
  } else {
    set_buttons(mouse.buttons & uint8_t(~bit));
  }
}

void MouseInput::release_all() {
  bool taken = false;
  // The call stands left of the ||, so each button is offered even after an earlier one was taken.
  for (uint8_t bit : {machine::MOUSE_LEFT, machine::MOUSE_RIGHT, machine::MOUSE_MIDDLE})
    taken = outside_takes_button(bit, false) || taken;
  if (!taken) set_buttons(0);
}

void MouseInput::refresh(const Window& window) {
  if (inside_ && !(window.screen_size() == mapped_size_)) move_to(window);
}

void MouseInput::follow_driver(const Window& window) {
  const machine::MousePointerView pointer = machine::mouse_pointer();
  // Compares placements, not positions, so a pointer put back on the same spot is followed too.
  // The placement counts as seen even when the mouse is outside this window, and is then not
  // caught up later.
  if (pointer.placed != placed_) {
    placed_ = pointer.placed;
    outside_pointer_placed();
    SDL_Window* focus = SDL_GetMouseFocus();
    if (focus && SDL_GetWindowID(focus) == window.id() && inside_) {
      const Point w = window.screen_to_window({pointer.x, pointer.y});
      // Position and size are stored together, or a later refresh() would map the spot from before
      // the warp.
      window_x_ = w.x;
      window_y_ = w.y;
      mapped_size_ = window.screen_size();
      SDL_WarpMouseInWindow(focus, w.x, w.y);
    }
  }
  show_system_pointer(window);
}

void MouseInput::show_system_pointer(const Window& window) {
  const bool hide =
      inside_ && machine::mouse_pointer().shown && window.over_picture(window_x_, window_y_);
  const int wanted = hide ? SDL_DISABLE : SDL_ENABLE;
  if (SDL_ShowCursor(SDL_QUERY) != wanted) SDL_ShowCursor(wanted);
}

void MouseInput::show_busy(bool busy) {
  // Created on first use and kept for later calls; if SDL cannot make it, the default cursor is
  // set instead.
  if (busy && !busy_cursor_) busy_cursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
  SDL_SetCursor(busy && busy_cursor_ ? busy_cursor_ : SDL_GetDefaultCursor());
}

}  // namespace host::sdl
