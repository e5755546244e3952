// Straight lines in screen coordinates, shared by LINE, LINETO, RECTANGLE and BAR3D.
#pragma once
#include <cstdint>

#include "pc/graph/drawstate.h"

namespace graph {

// The Bresenham line between two screen points, both ends included, clipped to `clip`.
// The end points are first put in order along the major axis, so a line from A to B
// covers the same pixels as one from B to A; where the exact line passes midway between
// two pixels, the one farther along the minor axis is taken.
void draw_line(const ClipRect& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int color,
               bool xor_mode);

// A rectangle outline with each pixel written once (corners included), so that an XOR
// rectangle drawn twice leaves nothing behind. Corners in any order.
void draw_rectangle(const ClipRect& clip, int64_t left, int64_t top, int64_t right,
                    int64_t bottom, int color, bool xor_mode);

}  // namespace graph
