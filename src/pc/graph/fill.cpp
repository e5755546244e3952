// FLOODFILL: a boundary fill by scan lines with an explicit stack of seeds.
#include <vector>

#include "pc/graph/drawstate.h"
#include "pc/graph/fill_patterns.h"
#include "pc/graph/graph.h"
#include "pc/graph/pixels.h"
#include "pc/graph/state.h"

namespace graph {
namespace {

// The fill paints with a pattern that may contain the border colour or colour 0, so
// "already filled" cannot be told from the picture: a map of visited pixels over the
// clip rectangle records it.
class FloodArea {
 public:
  FloodArea(const ClipRect& clip, int border)
      : clip_(clip),
        width_(clip.right - clip.left + 1),
        border_(border),
        visited_(size_t(width_) * size_t(clip.bottom - clip.top + 1), 0) {}

  // Not yet filled and not the border.
  bool open(int x, int y) const {
    return !visited_[index(x, y)] && pixel_at(x, y) != border_;
  }

  // Widens (x, y) to its run of open pixels, paints it and marks it filled.
  void fill_run(int x, int y, int& left, int& right) {
    left = right = x;
    while (left > clip_.left && open(left - 1, y)) --left;
    while (right < clip_.right && open(right + 1, y)) ++right;
    for (int i = left; i <= right; ++i) visited_[index(i, y)] = 1;
    fill_span(left, right, y, fill_row(y), kernel().draw.fill_color);
  }

 private:
  size_t index(int x, int y) const { return size_t(y - clip_.top) * width_ + (x - clip_.left); }

  ClipRect clip_;
  int width_;
  int border_;
  std::vector<uint8_t> visited_;
};

struct Seed {
  int x, y;
};

// Pushes the first pixel of every open run of row y between left and right.
void push_runs(const FloodArea& area, int left, int right, int y, std::vector<Seed>& seeds) {
  bool in_run = false;
  for (int x = left; x <= right; ++x) {
    bool open = area.open(x, y);
    if (open && !in_run) seeds.push_back({x, y});
    in_run = open;
  }
}

}  // namespace

// Spreads 4-connected from the seed over every pixel that is not `border`-coloured,
// within the clip rectangle. A seed on the border or outside the viewport does nothing.
void FLOODFILL(int x, int y, int border) {
  const ClipRect clip = clip_rect();
  const int64_t sx = screen_x(x), sy = screen_y(y);
  if (!clip.contains(sx, sy)) return;
  // Border colours above the mode's colours compare by their low bits, as they would
  // have been drawn.
  FloodArea area(clip, border & GETMAXCOLOR());
  if (!area.open(int(sx), int(sy))) return;

  std::vector<Seed> seeds{{int(sx), int(sy)}};
  while (!seeds.empty()) {
    Seed s = seeds.back();
    seeds.pop_back();
    if (!area.open(s.x, s.y)) continue;
    int left, right;
    area.fill_run(s.x, s.y, left, right);
    if (s.y > clip.top) push_runs(area, left, right, s.y - 1, seeds);
    if (s.y < clip.bottom) push_runs(area, left, right, s.y + 1, seeds);
  }
  picture_changed();
}

}  // namespace graph
