// The display adapter as the program sees it: the current BIOS mode, the text cursor
// and, in graphics modes, the picture as indexed pixels.
//
// In text mode the screen lives at B800:0000 as character/attribute pairs (80 x 25).
#pragma once
#include <cstdint>
#include <vector>

namespace machine {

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
};

struct Video {
  Adapter adapter = Adapter::vga;
  bool graphics = false;     // false: 80 x 25 colour text
  int bios_mode = 3;
  TextCursor cursor;
  Graphics gfx;
  uint64_t generation = 0;   // bumped on every change, so a host redraws only when needed
};

Video& video();

// Video BIOS function 0 with AL = 3: 80 x 25 colour text, screen cleared, cursor homed.
void set_text_mode();

// The 16 colours of the text screen and the default EGA/VGA palette, as 0xRRGGBB.
extern const uint32_t TEXT_PALETTE[16];

inline uint8_t* text_cells();  // 80 * 25 * 2 bytes at B800:0000

void mark_video_changed();

}  // namespace machine

#include "pc/machine/memory.h"
inline uint8_t* machine::text_cells() { return &memory[linear(TEXT_SEGMENT, 0)]; }
