// The kernel's text output beyond graph.h: the reset INITGRAPH performs.
#pragma once

namespace graph {

constexpr int GRINVALIDFONTNUM = -14;

// The built-in font, horizontal, size 1, justified left/top: the state after INITGRAPH.
void reset_text_state();

}  // namespace graph
