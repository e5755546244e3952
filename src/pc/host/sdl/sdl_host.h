// The window host: an SDL2 window with the picture at 4:3, the keyboard and mouse, and
// the machine's sound through the audio device.
#pragma once
#include <string>

namespace host::sdl {

struct Options {
  int scale = 0;          // integer scale of the 4:3 picture; 0 = a size that fits the display
  bool fullscreen = false;
};

// Opens the window and the audio device and installs the host. False (with a one-line
// reason in `error`) when no window can be opened.
bool install(const Options& options, std::string& error);

// The program is busy (the computer thinks): the title says so and the system pointer,
// where shown, is the busy one; false puts both back. Nothing without a window.
void show_busy(bool busy);

}  // namespace host::sdl
