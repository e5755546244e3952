/*
 * Reads and writes the current picture by pixel or by patterned row, choosing on each access
 * between one byte per pixel and the CGA memory with two bits per pixel. The public functions test
 * coordinates with inside() first, because write() and read() index memory unchecked. Drawing
 * marks nothing as changed, so a caller finishes with picture_changed().
 */
#include "pc/graph/pixels.h"

#include <algorithm>

#include "pc/graph/state.h"
#include "pc/machine/devices/video.h"

namespace graph {
namespace {

using machine::CGA_HEIGHT;
using machine::CGA_WIDTH;
using machine::cga_shift;

// The interleaved CGA memory (see machine::cga_offset).
uint8_t& cga_byte(int x, int y) { return machine::text_cells()[machine::cga_offset(x, y)]; }

// Only the low bits of a colour number reach video memory.
int colour_mask(const machine::Graphics& g) {
  // Two bits hold a CGA pixel, so colour 5 becomes 1; unmasked, write() would spill it into a
  // neighbouring pixel.
  if (g.cga_layout) return 3;
  return kernel().mode ? kernel().mode->colours - 1 : 0xFF;
}

bool inside(const machine::Video& v, int x, int y) {
  const machine::Graphics& g = v.gfx;
  if (!v.graphics || x < 0 || y < 0 || x >= g.width || y >= g.height) return false;
  if (g.cga_layout) return x < CGA_WIDTH && y < CGA_HEIGHT;
  // The buffer must cover the whole screen before any index into it is valid.
  return g.pixels.size() >= size_t(g.width) * size_t(g.height);
}

void write(machine::Graphics& g, int x, int y, int color) {
  if (g.cga_layout) {
    uint8_t& b = cga_byte(x, y);
    int shift = cga_shift(x);
    // Clears the pixel's two bits before setting them, which keeps the other three pixels of the
    // byte.
    b = uint8_t((b & ~(3 << shift)) | (color << shift));
  } else {
    g.pixels[size_t(y) * g.width + x] = uint8_t(color);
  }
}

int read(const machine::Graphics& g, int x, int y) {
  if (g.cga_layout) return (cga_byte(x, y) >> cga_shift(x)) & 3;
  return g.pixels[size_t(y) * g.width + x];
}

}  // namespace

bool on_screen(int x, int y) { return inside(machine::video(), x, y); }

void plot(int x, int y, int color, bool xor_mode) {
  machine::Video& v = machine::video();
  if (!inside(v, x, y)) return;
  int c = color & colour_mask(v.gfx);
  write(v.gfx, x, y, xor_mode ? read(v.gfx, x, y) ^ c : c);
}

int pixel_at(int x, int y) {
  const machine::Video& v = machine::video();
  return inside(v, x, y) ? read(v.gfx, x, y) : 0;
}

void fill_span(int x1, int x2, int y, uint8_t pattern, int color) {
  machine::Video& v = machine::video();
  machine::Graphics& g = v.gfx;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, g.width - 1);
  // Both ends share row y, so testing them covers every pixel between.
  if (x1 > x2 || !inside(v, x1, y) || !inside(v, x2, y)) return;
  int c = color & colour_mask(g);
  if (g.cga_layout) {
    for (int x = x1; x <= x2; ++x) write(g, x, y, (pattern >> (7 - (x & 7)) & 1) ? c : 0);
    return;
  }
  uint8_t* row = &g.pixels[size_t(y) * g.width];
  if (pattern == 0xFF || pattern == 0) {
    std::fill(row + x1, row + x2 + 1, uint8_t(pattern ? c : 0));
    return;
  }
  // Indexing by x & 7 ties the pattern to the screen: a span starting at x = 3 begins with
  // unit[3].
  uint8_t unit[8];
  for (int i = 0; i < 8; ++i) unit[i] = uint8_t((pattern >> (7 - i) & 1) ? c : 0);
  for (int x = x1; x <= x2; ++x) row[x] = unit[x & 7];
}

void picture_changed() { machine::mark_video_changed(); }

}  // namespace graph
