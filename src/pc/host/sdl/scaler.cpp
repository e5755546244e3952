/*
 * Scales a picture through two tables, one per output column and one per output row, that name the
 * two source pixels to mix and their weight. configure builds the tables and sizes the line
 * buffers, so it must run before draw. draw finds the output range that a changed source rectangle
 * reaches, fits the source rows it needs across into the two buffers, then mixes these downwards
 * into each output row. The buffers hold nothing of use between two calls of draw.
 */
#include "pc/host/sdl/scaler.h"

#include <algorithm>
#include <cstring>

namespace host::sdl {
namespace {

// The taps of `out` output pixels over a source of `size` pixels prescaled by `factor`:
// output pixel x samples the prescaled picture at (x + 0.5) * prescaled / out - 0.5,
// between the two prescaled pixels around that point.
std::vector<Scaler::Tap> taps(int size, int factor, int out) {
  std::vector<Scaler::Tap> t(size_t(std::max(out, 0)));
  const int64_t prescaled = int64_t(size) * factor;
  const int64_t den = 2 * int64_t(out);
  for (int x = 0; x < out; ++x) {
    // The position is kept as the fraction num / den to stay in whole numbers. With size 2, factor
    // 2 and out 3, den is 6 and x = 1 gives num 9: i = 1, weight 128, so source pixels 0 and 1 are
    // mixed half and half.
    const int64_t num = (2 * int64_t(x) + 1) * prescaled - out;
    int64_t i = num >= 0 ? num / den : -((-num + den - 1) / den);  // floor
    int64_t weight = ((num - i * den) * 256 + den / 2) / den;
    // Rounding can give 256, which would wrap to 0 in the uint8_t and pick the pixel before.
    if (weight == 256) ++i, weight = 0;
    const int first = int(std::clamp<int64_t>(i, 0, prescaled - 1) / factor);
    const int second = int(std::clamp<int64_t>(i + 1, 0, prescaled - 1) / factor);
    t[size_t(x)] = first == second ? Scaler::Tap{first, first, 0}
                                   : Scaler::Tap{first, second, uint8_t(weight)};
  }
  return t;
}

// The output range [begin, end) whose taps touch source pixels [lo, hi).
void reach(const std::vector<Scaler::Tap>& t, int lo, int hi, int& begin, int& end) {
  // Both searches need first and second never to fall from one tap to the next, which holds
  // because the sample position grows with x.
  const auto b = std::partition_point(t.begin(), t.end(),
                                      [&](const Scaler::Tap& tap) { return tap.second < lo; });
  const auto e = std::partition_point(b, t.end(),
                                      [&](const Scaler::Tap& tap) { return tap.first < hi; });
  begin = int(b - t.begin());
  end = int(e - t.begin());
}

}  // namespace

void Scaler::configure(int src_w, int src_h, int factor, Rect drawn) {
  src_w_ = src_w;
  src_h_ = src_h;
  factor_ = std::max(factor, 1);
  drawn_ = drawn;
  columns_ = taps(src_w, factor_, drawn.w);
  rows_ = taps(src_h, factor_, drawn.h);
  upper_.assign(size_t(std::max(drawn.w, 0)), 0);
  lower_.assign(size_t(std::max(drawn.w, 0)), 0);
}

// Before the first configure factor_ is 0 and the limited factor at least 1, so nothing matches.
bool Scaler::configured_for(int src_w, int src_h, int factor, Rect drawn) const {
  return src_w == src_w_ && src_h == src_h_ && std::max(factor, 1) == factor_ && drawn == drawn_;
}

void Scaler::fit_row(const uint32_t* src, int row, int x0, int x1, uint32_t* line) const {
  const uint32_t* in = src + size_t(row) * size_t(src_w_);
  for (int x = x0; x < x1; ++x) {
    const Tap& c = columns_[size_t(x)];
    line[x] = blend(in[c.first], in[c.second], c.weight);
  }
}

Rect Scaler::draw(const uint32_t* src, Rect changed, uint32_t* out, int out_pitch) {
  const int lo_x = std::max(changed.x, 0), hi_x = std::min(changed.x + changed.w, src_w_);
  const int lo_y = std::max(changed.y, 0), hi_y = std::min(changed.y + changed.h, src_h_);
  if (lo_x >= hi_x || lo_y >= hi_y || drawn_.w <= 0 || drawn_.h <= 0) return {};
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  reach(columns_, lo_x, hi_x, x0, x1);
  reach(rows_, lo_y, hi_y, y0, y1);
  // When the picture is shrunk, a source pixel may lie between two taps and reach no output at
  // all.
  if (x0 >= x1 || y0 >= y1) return {};

  int upper_row = -1, lower_row = -1;
  for (int y = y0; y < y1; ++y) {
    const Tap& r = rows_[size_t(y)];
    if (upper_row != r.first) {
      // Going down, the last lower row often becomes the upper one; the swap saves fitting it
      // again.
      if (lower_row == r.first) {
        std::swap(upper_, lower_);
        std::swap(upper_row, lower_row);
      } else {
        fit_row(src, r.first, x0, x1, upper_.data());
        upper_row = r.first;
      }
    }
    uint32_t* line = out + size_t(drawn_.y + y) * size_t(out_pitch) + size_t(drawn_.x);
    if (r.weight == 0) {
      std::memcpy(line + x0, upper_.data() + x0, size_t(x1 - x0) * sizeof(uint32_t));
      continue;
    }
    if (lower_row != r.second) {
      fit_row(src, r.second, x0, x1, lower_.data());
      lower_row = r.second;
    }
    for (int x = x0; x < x1; ++x) line[x] = blend(upper_[size_t(x)], lower_[size_t(x)], r.weight);
  }
  return {drawn_.x + x0, drawn_.y + y0, x1 - x0, y1 - y0};
}

}  // namespace host::sdl
