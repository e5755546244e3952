// The host's mouse as the PC's: the pointer in pixels of the screen shown, and the buttons.
#pragma once
#include <SDL.h>

#include "pc/host/sdl/window.h"

namespace host::sdl {

class MouseInput {
 public:
  void on_motion(const Window& window, int window_x, int window_y);
  // A button let go before the driver has seen it pressed is seen pressed by the next
  // look and let go by the one after, so that no click is lost.
  void on_button(Uint8 sdl_button, bool down);
  // The window lost the focus: it will not hear the buttons come up.
  void release_all();
  // After a change of screen mode the same spot of the window is another pixel.
  void refresh(const Window& window);
  // After the picture is shown: when the program has put the driver's pointer somewhere,
  // the system pointer is brought there too (the driver follows the host absolutely, so
  // otherwise the next motion would jump back); over the picture the system pointer is
  // hidden while the driver shows its own.
  void follow_driver(const Window& window);
  // The system pointer's shape: the busy one, or the usual one again.
  void show_busy(bool busy);

 private:
  void move_to(const Window& window);
  void show_system_pointer(const Window& window);
  int window_x_ = 0, window_y_ = 0;
  bool inside_ = false;  // a position has been seen
  Point mapped_size_;    // the screen size window_x_, window_y_ were last mapped to
  uint64_t placed_ = 0;  // the driver's placement last followed
  SDL_Cursor* busy_cursor_ = nullptr;
};

}  // namespace host::sdl
