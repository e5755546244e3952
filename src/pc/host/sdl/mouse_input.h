// The host's mouse as the PC's: the pointer in pixels of the screen shown, and the buttons.
#pragma once
#include <SDL.h>

#include "pc/host/sdl/window.h"

namespace host::sdl {

class MouseInput {
 public:
  void on_motion(const Window& window, int window_x, int window_y);
  void on_button(Uint8 sdl_button, bool down);
  // The window lost the focus: it will not hear the buttons come up.
  void release_all();
  // After a change of screen mode the same spot of the window is another pixel.
  void refresh(const Window& window);

 private:
  void move_to(const Window& window);
  int window_x_ = 0, window_y_ = 0;
  bool inside_ = false;  // a position has been seen
};

}  // namespace host::sdl
