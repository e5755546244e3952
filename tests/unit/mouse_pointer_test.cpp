// The driver's pointer as the window draws it, and the way back from the picture to the
// window that bringing the system pointer along relies on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "pc/host/sdl/picture_fit.h"
#include "pc/host/sdl/pointer_arrow.h"

namespace {

using host::sdl::ARROW_ART;
using host::sdl::ARROW_SIZE;

constexpr uint32_t GREY = 0xFF808080u, BLACK = 0xFF000000u, WHITE = 0xFFFFFFFFu;

TEST(MousePointer, ArrowIsWhiteInsideABlackOutlineAndLeavesTheRestAlone) {
  const int w = 40, h = 30, x = 5, y = 3;
  std::vector<uint32_t> pixels(w * h, GREY);
  host::sdl::draw_arrow(pixels, w, h, x, y);
  int black = 0, white = 0;
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      const uint32_t p = pixels[py * w + px];
      const int row = py - y, col = px - x;
      const bool in_box = row >= 0 && row < ARROW_SIZE && col >= 0 && col < ARROW_SIZE;
      const char art = in_box ? ARROW_ART[row][col] : '.';
      const uint32_t want = art == 'B' ? BLACK : art == 'W' ? WHITE : GREY;
      ASSERT_EQ(p, want) << px << "," << py;
      black += p == BLACK;
      white += p == WHITE;
    }
  EXPECT_EQ(pixels[y * w + x], BLACK);  // the tip is the hot spot
  EXPECT_GT(black, 20);
  EXPECT_GT(white, 20);
}

TEST(MousePointer, EveryWhitePixelIsEnclosedByTheOutline) {
  // A white pixel next to a see-through one would vanish on a white screen.
  for (int row = 0; row < ARROW_SIZE; ++row)
    for (int col = 0; col < ARROW_SIZE; ++col) {
      if (ARROW_ART[row][col] != 'W') continue;
      for (auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        const int r = row + dr, c = col + dc;
        ASSERT_TRUE(r >= 0 && r < ARROW_SIZE && c >= 0 && c < ARROW_SIZE) << row << "," << col;
        EXPECT_NE(ARROW_ART[r][c], '.') << row << "," << col;
      }
    }
}

TEST(MousePointer, ArrowIsClippedAtThePictureEdges) {
  struct Case {
    int x, y;
  };
  const Case cases[] = {{-8, -8}, {310, 190}, {319, 199}, {-20, 5}, {400, 400}};
  for (const Case& c : cases) {
    std::vector<uint32_t> pixels(320 * 200, GREY);
    host::sdl::draw_arrow(pixels, 320, 200, c.x, c.y);  // the sanitizer build sees overruns
    const bool visible = c.x > -ARROW_SIZE && c.x < 320 && c.y > -ARROW_SIZE && c.y < 200;
    int changed = 0;
    for (uint32_t p : pixels) changed += p != GREY;
    EXPECT_EQ(changed > 0, visible) << c.x << "," << c.y;
  }
}

TEST(MousePointer, ScreenPixelToOutputAndBackIsTheSamePixel) {
  struct Case {
    host::sdl::Rect drawn;
    int screen_w, screen_h;
  };
  const Case cases[] = {{{0, 0, 640, 480}, 640, 480},   {{80, 0, 1280, 960}, 320, 200},
                        {{0, 60, 800, 600}, 720, 400},  {{13, 7, 1000, 750}, 640, 350},
                        {{0, 0, 320, 240}, 640, 480}};
  for (const Case& c : cases)
    for (int sy = 0; sy < c.screen_h; sy += 7)
      for (int sx = 0; sx < c.screen_w; sx += 5) {
        const host::sdl::Point out =
            host::sdl::screen_to_output(sx, sy, c.drawn, c.screen_w, c.screen_h);
        const host::sdl::Point back =
            host::sdl::output_to_screen(out.x, out.y, c.drawn, c.screen_w, c.screen_h);
        // A picture drawn smaller than the screen cannot tell every pixel apart.
        const int tolerance = c.drawn.w < c.screen_w ? 1 : 0;
        ASSERT_LE(std::abs(back.x - sx), tolerance) << sx << "," << sy;
        ASSERT_LE(std::abs(back.y - sy), tolerance) << sx << "," << sy;
      }
}

}  // namespace
