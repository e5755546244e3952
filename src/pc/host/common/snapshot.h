// The screen as a picture: what snapshots write and what the window shows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> index;  // colour numbers, width * height
  uint32_t palette[256] = {};  // 0xRRGGBB
  int palette_size = 16;
};

// Renders the current screen. Text mode: 720 x 400, 9 x 16 cells with the ninth-column
// rule; blinking characters shown in their visible phase unless `blink_off`;
// the cursor drawn when `cursor_on` and the shape shows one.
Picture render_screen(bool blink_off = false, bool cursor_on = true);

// Where render_screen draws the text cursor: a box of whole pixel rows of its cell in the
// cell's foreground colour. False when none shows (graphics, hidden shape, off screen).
struct CursorBox {
  int x = 0, y = 0, w = 0, h = 0;
  uint8_t colour = 0;
};
bool text_cursor_box(CursorBox& box);

// Writes a palette PNG whose pixel values are the colour numbers. False on failure.
bool write_png(const std::string& path, const Picture& picture);

// Text mode only: 25 lines of 80 characters (UTF-8), and 25 lines of 160 hex digits.
std::string screen_text();
std::string screen_attributes();

// Text mode only: the screen as a DOS console leaves it in the terminal when the program
// ends: blanks at the ends of lines and blank lines at the bottom dropped (UTF-8).
std::string console_text();

}  // namespace host
