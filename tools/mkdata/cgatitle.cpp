// The CGA intro picture: an image of the video memory of the 320 x 200 four-colour mode,
// even pixel rows from offset 0, odd rows from 2000h, 80 bytes a row, four pixels a byte
// with the leftmost in the top bits.
//
// For now a plain title card: a white frame, coloured bars and a beam crossing them.
#include "mkdata.h"

#include <cstdlib>

namespace mkdata {

namespace {

constexpr int WIDTH = 320, HEIGHT = 200;

void plot(std::vector<uint8_t>& image, int x, int y, uint8_t colour) {
  if (x < 0 || x >= WIDTH || y < 0 || y >= HEIGHT) return;
  size_t at = (y & 1 ? 0x2000 : 0) + size_t(y / 2) * 80 + size_t(x / 4);
  int shift = 6 - 2 * (x % 4);
  image[at] = uint8_t((image[at] & ~(3 << shift)) | (colour << shift));
}

void box(std::vector<uint8_t>& image, int x1, int y1, int x2, int y2, uint8_t colour) {
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++) plot(image, x, y, colour);
}

}  // namespace

std::vector<uint8_t> make_cga_title() {
  std::vector<uint8_t> image(CGA_IMAGE_SIZE, 0);

  // Frame, four pixels wide, in colour 3 (white in palette 1).
  box(image, 0, 0, WIDTH - 1, 3, 3);
  box(image, 0, HEIGHT - 4, WIDTH - 1, HEIGHT - 1, 3);
  box(image, 0, 0, 3, HEIGHT - 1, 3);
  box(image, WIDTH - 4, 0, WIDTH - 1, HEIGHT - 1, 3);

  // Bars in the two players' colours.
  for (int i = 0; i < 5; i++) {
    uint8_t colour = i % 2 ? 1 : 2;
    box(image, 24, 40 + 26 * i, WIDTH - 25, 53 + 26 * i, colour);
  }

  // A beam from corner to corner, two pixels thick.
  for (int x = 8; x < WIDTH - 8; x++) {
    int y = 8 + (x - 8) * (HEIGHT - 17) / (WIDTH - 17);
    plot(image, x, y, 3);
    plot(image, x, y + 1, 3);
  }
  return image;
}

}  // namespace mkdata
