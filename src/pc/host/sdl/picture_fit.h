// Where the 4:3 picture goes in the window and how it is scaled to get there: every mode
// (320 x 200, 640 x 350, 720 x 400 text, ...) is shown at 4:3, as on the monitor of the day.
// It is first enlarged by a whole factor with nearest-neighbour, so that pixels stay sharp,
// then scaled down linearly into the 4:3 rectangle.
#pragma once
#include <algorithm>

namespace host::sdl {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The largest 4:3 rectangle centred in an output of the given size.
constexpr Rect fit_4_3(int out_w, int out_h) {
  if (out_w <= 0 || out_h <= 0) return {};
  Rect r;
  if (out_w * 3 >= out_h * 4) {  // wider than 4:3: bars left and right
    r.h = out_h;
    r.w = out_h * 4 / 3;
  } else {
    r.w = out_w;
    r.h = out_w * 3 / 4;
  }
  r.x = (out_w - r.w) / 2;
  r.y = (out_h - r.h) / 2;
  return r;
}

// The smallest whole factor by which a src_w x src_h picture covers dst_w x dst_h in both
// directions, at least 1, and no more than a texture of max_side pixels allows
// (max_side 0: no limit).
constexpr int prescale_factor(int src_w, int src_h, int dst_w, int dst_h, int max_side = 0) {
  if (src_w <= 0 || src_h <= 0) return 1;
  const int fx = (dst_w + src_w - 1) / src_w;
  const int fy = (dst_h + src_h - 1) / src_h;
  int f = std::max({1, fx, fy});
  if (max_side > 0) f = std::min(f, std::max(1, max_side / std::max(src_w, src_h)));
  return f;
}

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A point of the output back to a pixel of the screen shown in `drawn`, kept on the screen
// when it lies on the bars.
constexpr Point output_to_screen(int px, int py, const Rect& drawn, int screen_w, int screen_h) {
  if (drawn.w <= 0 || drawn.h <= 0 || screen_w <= 0 || screen_h <= 0) return {};
  const auto map = [](int p, int start, int len, int size) {
    const long long v = (static_cast<long long>(p) - start) * size;
    const int q = v < 0 ? 0 : static_cast<int>(v / len);
    return std::clamp(q, 0, size - 1);
  };
  return {map(px, drawn.x, drawn.w, screen_w), map(py, drawn.y, drawn.h, screen_h)};
}

// The first output point of screen pixel (sx, sy): output_to_screen maps it back to the
// same pixel whenever the picture is drawn at least at its own size.
constexpr Point screen_to_output(int sx, int sy, const Rect& drawn, int screen_w, int screen_h) {
  if (screen_w <= 0 || screen_h <= 0) return {drawn.x, drawn.y};
  const auto map = [](int s, int start, int len, int size) {
    return start + static_cast<int>((static_cast<long long>(s) * len + size - 1) / size);
  };
  return {map(sx, drawn.x, drawn.w, screen_w), map(sy, drawn.y, drawn.h, screen_h)};
}

// The largest whole scale of the 640 x 480 picture that fits in an area, at least 1.
constexpr int largest_window_scale(int area_w, int area_h) {
  return std::max(1, std::min(area_w / 640, area_h / 480));
}

}  // namespace host::sdl
