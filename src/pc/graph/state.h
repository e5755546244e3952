// What the graphics kernel keeps between calls.
#pragma once
#include "pc/graph/graph.h"
#include "pc/graph/modes.h"

namespace graph {

struct KernelState {
  const GraphMode* mode = nullptr;  // the mode INITGRAPH set; kept over RESTORECRTMODE
  bool in_graphics = false;         // the adapter is in that mode now
  int result = GROK;                // what GRAPHRESULT reports next
};

KernelState& kernel();

}  // namespace graph
