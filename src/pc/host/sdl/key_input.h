// Key presses of the window as keystrokes of the PC keyboard.
#pragma once
#include <SDL.h>

namespace host::sdl {

enum class HostKey { none, toggle_fullscreen, next_disk };

// Puts the BIOS word of a key press into the keyboard buffer. Alt+Enter (full screen)
// and Ctrl+F4 (the next floppy disk) are the window's own keys: the program never sees
// them.
HostKey on_key_down(const SDL_KeyboardEvent& event);

}  // namespace host::sdl
