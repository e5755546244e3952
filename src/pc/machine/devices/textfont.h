// The glyphs of code page 437: 8 x 16 for the text screen, 8 x 8 for the graphics
// kernel's bitmap font. Built from Debian's console fonts at build time.
#pragma once
#include <cstdint>

namespace machine {

extern const uint8_t TEXT_FONT_8X16[256][16];
extern const uint8_t FONT_8X8[256][8];

}  // namespace machine
