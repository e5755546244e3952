// Key presses of the window as keystrokes of the PC keyboard.
#pragma once
#include <SDL.h>

namespace host::sdl {

enum class HostKey { none, toggle_fullscreen };

// Puts the BIOS word of a key press into the keyboard buffer. Alt+Enter is the window's
// own key for full screen: the program never sees it.
HostKey on_key_down(const SDL_KeyboardEvent& event);

}  // namespace host::sdl
