// --analyse FILE: the position of a saved game, read by the game's own loader, thought
// about by the engine, and the best turn printed with its score, depth, nodes and the line
// it expects. Runs before (and instead of) the emulated PC: the loader needs only the
// PC's files, which reach the file through a drive of its own.
#pragma once
#include "harness/options.h"

namespace harness {

// The process status: 0 with the analysis on standard output, 2 when the file cannot be
// read or the loader refuses it (the reason on standard error).
int analyse(const Options& options);

}  // namespace harness
