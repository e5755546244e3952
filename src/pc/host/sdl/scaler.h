// The picture's way into the window, in software: enlarged by a whole factor with
// nearest-neighbour (pixels stay sharp), then fitted into the 4:3 rectangle with a linear
// filter, as a GPU samples a texture (texel centres, edges clamped). Both steps are folded
// into one table per output column and per output row, made once per size, so a frame is
// mostly copies of the rows it needs; and only the part of the window that a change of
// the picture reaches is drawn again.
#pragma once
#include <cstdint>
#include <vector>

#include "pc/host/sdl/picture_fit.h"

namespace host::sdl {

class Scaler {
 public:
  // A `src_w` x `src_h` picture, prescaled by `factor`, into `drawn` of the output.
  void configure(int src_w, int src_h, int factor, Rect drawn);
  bool configured_for(int src_w, int src_h, int factor, Rect drawn) const;

  // Draws the output pixels that the source rectangle `changed` reaches, into `out`
  // (output pixels, `out_pitch` pixels a row, the drawn rectangle at its place in it).
  // `src` holds the whole picture as 0xAARRGGBB, `src_w` pixels a row. Returns the output
  // rectangle drawn (empty when `changed` is).
  Rect draw(const uint32_t* src, Rect changed, uint32_t* out, int out_pitch);

  // One sample of the fit: the blend of two source pixels (0..255 of the second).
  struct Tap {
    int first, second;
    uint8_t weight;
  };
  const std::vector<Tap>& columns() const { return columns_; }
  const std::vector<Tap>& rows() const { return rows_; }

 private:
  // The horizontal fit of source row `row` over output columns [x0, x1).
  void fit_row(const uint32_t* src, int row, int x0, int x1, uint32_t* line) const;

  int src_w_ = 0, src_h_ = 0, factor_ = 0;
  Rect drawn_;
  std::vector<Tap> columns_, rows_;  // one per output column / row of the drawn rectangle
  std::vector<uint32_t> upper_, lower_;
};

// A blend of two 0xAARRGGBB pixels: `weight` / 256 of b.
inline uint32_t blend(uint32_t a, uint32_t b, uint32_t weight) {
  if (weight == 0) return a;
  const uint32_t keep = 256 - weight;
  const uint32_t rb = ((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8 & 0xFF00FFu;
  const uint32_t g = ((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8 & 0x00FF00u;
  return 0xFF000000u | rb | g;
}

}  // namespace host::sdl
