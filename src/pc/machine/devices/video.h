// The display adapter as the program sees it: the current BIOS mode, the text cursor
// and, in graphics modes, the picture as indexed pixels.
//
// In text mode the screen lives at B800:0000 as character/attribute pairs.
#pragma once
#include <cstdint>
#include <vector>

namespace machine {

// The colour text screen: 80 columns of 25 rows, each cell a character and an attribute,
// shown as 9 x 16 pixel cells (a 720 x 400 picture) as the VGA shows them.
constexpr int TEXT_COLUMNS = 80, TEXT_ROWS = 25;
constexpr int TEXT_CELLS = TEXT_COLUMNS * TEXT_ROWS;
constexpr int TEXT_CELL_WIDTH = 9, TEXT_CELL_HEIGHT = 16;

// The 320 x 200 4-colour modes keep their pixels at B800h, interleaved: even rows from
// offset 0, odd rows from 2000h, 80 bytes a row, four pixels a byte with the leftmost in
// the top two bits.
constexpr int CGA_WIDTH = 320, CGA_HEIGHT = 200;
constexpr int CGA_ROW_BYTES = CGA_WIDTH / 4;
constexpr uint16_t CGA_ODD_ROWS = 0x2000;
constexpr uint16_t CGA_BYTES = 2 * CGA_ODD_ROWS;  // both halves
constexpr uint16_t cga_offset(int x, int y) {
  return uint16_t((y & 1) * CGA_ODD_ROWS + (y >> 1) * CGA_ROW_BYTES + (x >> 2));
}
constexpr int cga_shift(int x) { return 6 - 2 * (x & 3); }

enum class Adapter { vga, ega, ega64, egamono, cga, mcga, att400, ibm8514, herc, pc3270 };

struct TextCursor {
  int x = 0, y = 0;          // 0-based column and row
  uint8_t start = 6, end = 7;  // scan lines as the BIOS keeps them; start > end hides it
};

struct Graphics {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;     // colour numbers, width * height (not used for CGA layout)
  uint32_t palette[256] = {};      // colour number -> 0xRRGGBB as shown
  bool cga_layout = false;         // 320 x 200 4-colour modes: pixels live at B800h, interleaved
  int colours = 0;                 // how many colours the mode shows, as its mode table says
};

struct Video {
  Adapter adapter = Adapter::vga;
  bool graphics = false;     // false: colour text, TEXT_COLUMNS x TEXT_ROWS
  int bios_mode = 3;
  TextCursor cursor;
  Graphics gfx;
  uint64_t generation = 0;   // bumped on every change, so a host redraws only when needed
};

Video& video();

// Video BIOS function 0 with AL = 3: colour text, screen cleared, cursor homed.
void set_text_mode();

// The 16 colours of the text screen and the default EGA/VGA palette, as 0xRRGGBB.
extern const uint32_t TEXT_PALETTE[16];

inline uint8_t* text_cells();  // TEXT_CELLS * 2 bytes at B800:0000

void mark_video_changed();

}  // namespace machine

#include "pc/machine/devices/memory.h"
inline uint8_t* machine::text_cells() { return &memory[linear(TEXT_SEGMENT, 0)]; }
