// Filled rectangles in the current fill pattern and fill colour.
#pragma once
#include <cstdint>

#include "pc/graph/drawstate.h"

namespace graph {

// Fills the screen rectangle spanned by two corners (inclusive, any order), clipped to
// `clip`, in copy mode.
void fill_rect(const ClipRect& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2);

}  // namespace graph
