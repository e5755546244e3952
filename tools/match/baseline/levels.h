// The computer's five levels: what each may think, by nodes for runs that must come out
// the same every time (headless, the match runner) or by time in the window, and how far
// the gentle ones may stray from the best turn.
#pragma once
#include "tools/match/baseline/search.h"

namespace baseline {

constexpr int LOWEST_LEVEL = 1, HIGHEST_LEVEL = 5, DEFAULT_LEVEL = 3;

// Limits of `level` (1 gentle .. 5 strongest). `timed`: by thinking time, else by nodes.
Limits level_limits(int level, bool timed, uint64_t seed);

}  // namespace baseline
