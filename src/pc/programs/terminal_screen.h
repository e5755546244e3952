// The shell's terminal on the text screen: libvterm keeps the terminal's screen of 80 x 25
// cells, and these routines copy it to the text screen and back.
#pragma once
#include <cstdint>
#include <string>

#include <vterm.h>

namespace programs {

// What a character without a form in code page 437 shows as: an inverted question mark.
constexpr uint8_t STAND_IN_CHARACTER = 0xA8;

// The text attribute of a terminal cell: the 16 colours (the terminal's default colours
// are light grey on black), bold as bright, reverse video, blink. Colours beyond the 16
// take the nearest of them; the background has only the eight dark ones.
uint8_t text_attribute(const VTermScreen* screen, const VTermScreenCell& cell);

// Copies the terminal's cells and cursor position to the text screen. The cursor's
// shape is not touched.
void show_terminal(VTerm* vt);

// The text screen as terminal output: fed to a fresh terminal, it reproduces the
// characters and colours on the screen and puts the cursor where the text cursor stands,
// so the shell carries on below what was written before it started.
std::string screen_as_terminal_output();

}  // namespace programs
