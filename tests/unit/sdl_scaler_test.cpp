// The window's scaler against the two steps it stands for, done the plain way: enlarge by
// a whole factor with nearest-neighbour, then sample that linearly at each output pixel's
// centre, with the edges clamped.
#include "pc/host/sdl/scaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using host::sdl::Rect;
using host::sdl::Scaler;

// Builds the expected picture for rectangle d alone, so its rows are d.w pixels long and start at
// 0. It never stores the enlarged picture: dividing an enlarged coordinate by f finds the source
// pixel directly.
std::vector<uint32_t> reference(const std::vector<uint32_t>& src, int w, int h, int f, Rect d) {
  const int pw = w * f, ph = h * f;
  auto at = [&](int px, int py) {
    // Clamping comes before the division. Without enlargement or reduction the last output pixel
    // has ix = pw - 1, and its right neighbour would lie one past the row.
    px = std::clamp(px, 0, pw - 1);
    py = std::clamp(py, 0, ph - 1);
    return src[size_t(py / f) * size_t(w) + size_t(px / f)];
  };
  auto channel = [](uint32_t p, int shift) { return double(p >> shift & 0xFF); };
  std::vector<uint32_t> out(size_t(d.w) * size_t(d.h));
  for (int y = 0; y < d.h; ++y)
    for (int x = 0; x < d.w; ++x) {
      // The halves align pixel centres. With pw = 4 and d.w = 2, x = 0 gives 0.5 * 4 / 2 - 0.5 =
      // 0.5, midway between enlarged pixels 0 and 1.
      const double sx = (x + 0.5) * pw / d.w - 0.5, sy = (y + 0.5) * ph / d.h - 0.5;
      const int ix = int(std::floor(sx)), iy = int(std::floor(sy));
      const double fx = sx - ix, fy = sy - iy;
      // Alpha is set to opaque and the loop blends just the three colour bytes.
      uint32_t pixel = 0xFF000000u;
      for (int shift : {0, 8, 16}) {
        const double top = channel(at(ix, iy), shift) * (1 - fx) + channel(at(ix + 1, iy), shift) * fx;
        const double bottom =
            channel(at(ix, iy + 1), shift) * (1 - fx) + channel(at(ix + 1, iy + 1), shift) * fx;
        pixel |= uint32_t(std::lround(top * (1 - fy) + bottom * fy)) << shift;
      }
      out[size_t(y) * size_t(d.w) + size_t(x)] = pixel;
    }
  return out;
}

// The largest difference of one colour channel between the scaler and the reference.
int worst(const std::vector<uint32_t>& got, int pitch, Rect d, const std::vector<uint32_t>& want) {
  int most = 0;
  for (int y = 0; y < d.h; ++y)
    for (int x = 0; x < d.w; ++x) {
      // The scaler's buffer is the whole output, so it is indexed by its pitch and the rectangle's
      // offset, while the reference holds the rectangle only.
      const uint32_t a = got[size_t(d.y + y) * size_t(pitch) + size_t(d.x + x)];
      const uint32_t b = want[size_t(y) * size_t(d.w) + size_t(x)];
      for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    }
  return most;
}

std::vector<uint32_t> pattern(int w, int h) {
  std::vector<uint32_t> p(size_t(w) * size_t(h));
  // The product wraps modulo 2^32 and its upper 24 bits become the colour. Neighbouring pixels
  // therefore differ strongly, which makes a wrong sample position visible, and the pattern is the
  // same in each run.
  for (int i = 0; i < w * h; ++i) p[size_t(i)] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  return p;
}

TEST(Scaler, MatchesNearestPrescaleThenLinearFitWithinRounding) {
  struct Case {
    int w, h, out_w, out_h;
  };
  // The sizes cover an exact copy, a whole factor, uneven enlargement, a reduction and an output
  // one column too wide. For 720 x 400 in 1000 x 750 the factor is 2, so a 1440 x 800 picture is
  // sampled down.
  const Case cases[] = {{640, 480, 640, 480},  {640, 480, 1280, 960}, {320, 200, 1440, 1080},
                        {720, 400, 1000, 750}, {640, 350, 801, 600},  {720, 400, 500, 375}};
  for (const Case& c : cases) {
    const Rect d = host::sdl::fit_4_3(c.out_w, c.out_h);
    const int f = host::sdl::prescale_factor(c.w, c.h, d.w, d.h);
    const std::vector<uint32_t> src = pattern(c.w, c.h);
    Scaler s;
    s.configure(c.w, c.h, f, d);
    std::vector<uint32_t> out(size_t(c.out_w) * size_t(c.out_h), 0);
    // The second argument is the changed part of the source. Passing the whole source must report
    // the whole fitted rectangle as drawn.
    const Rect drawn = s.draw(src.data(), {0, 0, c.w, c.h}, out.data(), c.out_w);
    EXPECT_EQ(drawn, d) << c.w << "x" << c.h << " into " << c.out_w << "x" << c.out_h;
    EXPECT_LE(worst(out, c.out_w, d, reference(src, c.w, c.h, f, d)), 2)
        << c.w << "x" << c.h << " into " << c.out_w << "x" << c.out_h;
  }
}

TEST(Scaler, AChangeRedrawsOnlyWhatItReaches) {
  const int w = 720, h = 400, out_w = 1440, out_h = 1080;
  const Rect d = host::sdl::fit_4_3(out_w, out_h);
  Scaler s;
  s.configure(w, h, host::sdl::prescale_factor(w, h, d.w, d.h), d);
  std::vector<uint32_t> src = pattern(w, h);
  std::vector<uint32_t> out(size_t(out_w) * size_t(out_h), 0);
  s.draw(src.data(), {0, 0, w, h}, out.data(), out_w);

  // One character cell (9 x 16) changes: the redraw covers it and a little around it.
  const Rect cell{9 * 40, 16 * 12, 9, 16};
  // Inverting the colour bits changes each pixel of the cell for certain, whatever the pattern put
  // there; alpha is left alone.
  for (int y = cell.y; y < cell.y + cell.h; ++y)
    for (int x = cell.x; x < cell.x + cell.w; ++x) src[size_t(y) * w + size_t(x)] ^= 0x00FFFFFFu;
  // The partial redraw starts from the finished old picture. Pixels outside the redrawn part keep
  // their old values, so a part that is too small shows up in the comparison with the full redraw.
  std::vector<uint32_t> partial = out;
  const Rect r = s.draw(src.data(), cell, partial.data(), out_w);
  // The cell covers about 18 x 44 output pixels, some 800, against a limit of 1440 * 1080 / 100 =
  // 15552. That leaves room for the neighbours that linear sampling touches.
  EXPECT_LT(int64_t(r.w) * r.h, int64_t(d.w) * d.h / 100) << "a small part of the picture";
  std::vector<uint32_t> full(size_t(out_w) * size_t(out_h), 0);
  s.draw(src.data(), {0, 0, w, h}, full.data(), out_w);
  EXPECT_EQ(partial, full) << "and the picture is as if drawn whole";
}

}  // namespace
