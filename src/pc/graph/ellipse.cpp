// ELLIPSE: the midpoint ellipse, mirrored into all four quadrants so that a full ellipse
// is symmetric about both axes; an arc keeps the pixels whose angle lies in its range.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "pc/graph/drawstate.h"
#include "pc/graph/graph.h"
#include "pc/graph/pixels.h"
#include "pc/graph/state.h"

namespace graph {
namespace {

// Radii beyond the 16-bit coordinate range the callers use are cut to it; this keeps the
// decision terms within 128 bits and the walk short.
constexpr int64_t MAX_RADIUS = 32767;

// Degrees counter-clockwise from 3 o'clock; an end below the start goes once more round.
class ArcRange {
 public:
  ArcRange(int start, int end) {
    int64_t s = start, e = end;
    if (e < s) e += 360;
    full_ = e - s >= 360;
    start_ = double(((s % 360) + 360) % 360);
    end_ = start_ + double(e - s);
  }
  bool full() const { return full_; }
  bool contains(double degrees) const {
    constexpr double SLACK = 1e-6;  // pixels exactly on an end angle belong to the arc
    return (degrees >= start_ - SLACK && degrees <= end_ + SLACK) || degrees + 360 <= end_ + SLACK;
  }

 private:
  bool full_;
  double start_, end_;
};

// The angle of the ellipse's parameter at offset (dx, dy) from the centre (screen y down),
// in 0..360.
double parameter_degrees(int64_t dx, int64_t dy, int64_t rx, int64_t ry) {
  double t = std::atan2(double(-dy) / double(std::max<int64_t>(ry, 1)),
                        double(dx) / double(std::max<int64_t>(rx, 1)));
  double degrees = t * 180.0 / std::numbers::pi;
  return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

void ELLIPSE(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius) {
  const ClipRect clip = clip_rect();
  const int64_t cx = screen_x(x), cy = screen_y(y);
  const int64_t rx = std::min(std::abs(int64_t(x_radius)), MAX_RADIUS);
  const int64_t ry = std::min(std::abs(int64_t(y_radius)), MAX_RADIUS);
  if (cx + rx < clip.left || cx - rx > clip.right || cy + ry < clip.top || cy - ry > clip.bottom)
    return;
  const ArcRange arc(start_angle, end_angle);
  const int color = kernel().draw.color;
  auto put = [&](int64_t dx, int64_t dy) {
    if (arc.full() || arc.contains(parameter_degrees(dx, dy, rx, ry)))
      plot_clipped(clip, cx + dx, cy + dy, color);
  };
  auto put4 = [&](int64_t dx, int64_t dy) {
    put(dx, dy);
    if (dx != 0) put(-dx, dy);
    if (dy != 0) put(dx, -dy);
    if (dx != 0 && dy != 0) put(-dx, -dy);
  };

  if (rx == 0 || ry == 0) {  // flat: a line through the centre
    for (int64_t d = 0; d <= std::max(rx, ry); ++d) rx == 0 ? put4(0, d) : put4(d, 0);
    picture_changed();
    return;
  }

  // Decision terms are scaled by 4 to stay integral.
  const __int128 a2 = rx * rx, b2 = ry * ry;
  int64_t px = 0, py = ry;
  __int128 d = 4 * b2 - 4 * a2 * ry + a2;
  while (b2 * px < a2 * py) {  // slope above -1: step in x
    put4(px, py);
    if (d < 0) {
      d += 4 * b2 * (2 * px + 3);
    } else {
      d += 4 * (b2 * (2 * px + 3) + a2 * (2 - 2 * py));
      --py;
    }
    ++px;
  }
  d = b2 * (2 * px + 1) * (2 * px + 1) + 4 * a2 * (py - 1) * (py - 1) - 4 * a2 * b2;
  while (py >= 0) {  // slope below -1: step in y
    put4(px, py);
    if (py == 0) break;
    if (d > 0) {
      d += 4 * a2 * (3 - 2 * py);
    } else {
      d += 4 * (b2 * (2 * px + 2) + a2 * (3 - 2 * py));
      ++px;
    }
    --py;
  }
  // Very flat ellipses leave the walk short of the horizontal extremes; close the gap.
  while (px < rx) put4(++px, 0);
  picture_changed();
}

}  // namespace graph
