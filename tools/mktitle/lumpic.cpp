#include "lumpic.h"

#include <cstring>

#include "pc/machine/devices/video.h"
#include "pc/programs/viewer.h"

namespace mktitle {

std::vector<uint8_t> encode_screen() {
  const machine::Graphics& g = machine::video().gfx;
  std::vector<uint8_t> out(programs::PICTURE_HEADER_SIZE, 0);
  std::memcpy(out.data(), programs::PICTURE_MAGIC, sizeof programs::PICTURE_MAGIC);
  out[6] = uint8_t(g.width), out[7] = uint8_t(g.width >> 8);
  out[8] = uint8_t(g.height), out[9] = uint8_t(g.height >> 8);
  for (int i = 0; i < 16; ++i) {
    out[10 + 3 * i] = uint8_t(g.palette[i] >> 16);
    out[11 + 3 * i] = uint8_t(g.palette[i] >> 8);
    out[12 + 3 * i] = uint8_t(g.palette[i]);
  }
  // Runs of one colour, at most 255 long; they may run on from one row into the next.
  for (size_t i = 0; i < g.pixels.size();) {
    uint8_t colour = g.pixels[i] & 15;
    size_t n = 1;
    while (n < 255 && i + n < g.pixels.size() && (g.pixels[i + n] & 15) == colour) ++n;
    out.push_back(uint8_t(n));
    out.push_back(colour);
    i += n;
  }
  return out;
}

}  // namespace mktitle
