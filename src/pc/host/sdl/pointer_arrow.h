// The mouse driver's pointer as the window shows it: the 16 x 16 arrow, tip at its top
// left corner, drawn the way the driver draws it: each pixel ANDed with the screen mask,
// then XORed with the cursor mask, so the arrow is a white inside with a black outline.
// It goes over the picture shown, never into the video memory.
#pragma once
#include <cstdint>
#include <vector>

namespace host::sdl {

constexpr int ARROW_SIZE = 16;

// 'B' black outline, 'W' white inside, '.' the screen shows through.
constexpr const char* ARROW_ART[ARROW_SIZE] = {
    "B...............",
    "BB..............",
    "BWB.............",
    "BWWB............",
    "BWWWB...........",
    "BWWWWB..........",
    "BWWWWWB.........",
    "BWWWWWWB........",
    "BWWWWWWWB.......",
    "BWWWWWWWWB......",
    "BWWWWWBBBBB.....",
    "BWWBWWB.........",
    "BWB.BWWB........",
    "BB..BWWB........",
    "B....BWWB.......",
    ".....BBBB.......",
};

struct ArrowMasks {
  uint16_t screen[ARROW_SIZE] = {};  // 1: keep the screen's pixel
  uint16_t cursor[ARROW_SIZE] = {};  // 1: invert it (after the AND: white)
};

constexpr ArrowMasks arrow_masks() {
  ArrowMasks m;
  for (int row = 0; row < ARROW_SIZE; ++row)
    for (int col = 0; col < ARROW_SIZE; ++col) {
      const uint16_t bit = uint16_t(0x8000u >> col);
      if (ARROW_ART[row][col] == '.') m.screen[row] |= bit;
      if (ARROW_ART[row][col] == 'W') m.cursor[row] |= bit;
    }
  return m;
}

// Puts the arrow with its tip at (x, y) into `pixels` (0xAARRGGBB, width x height),
// clipped at the edges.
inline void draw_arrow(std::vector<uint32_t>& pixels, int width, int height, int x, int y) {
  static constexpr ArrowMasks masks = arrow_masks();
  for (int row = 0; row < ARROW_SIZE; ++row) {
    const int py = y + row;
    if (py < 0 || py >= height) continue;
    for (int col = 0; col < ARROW_SIZE; ++col) {
      const int px = x + col;
      if (px < 0 || px >= width) continue;
      const uint16_t bit = uint16_t(0x8000u >> col);
      uint32_t& p = pixels[size_t(py) * size_t(width) + size_t(px)];
      const uint32_t rgb = (p & ((masks.screen[row] & bit) ? 0xFFFFFFu : 0u)) ^
                           ((masks.cursor[row] & bit) ? 0xFFFFFFu : 0u);
      p = 0xFF000000u | rgb;
    }
  }
}

}  // namespace host::sdl
