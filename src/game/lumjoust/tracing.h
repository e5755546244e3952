// The tracing of a laser shot on the board model: every beam followed to its end, each
// destroyed piece credited to its owner's opponent and removed. Draws nothing on the board
// (the tally beside it is updated).
#pragma once
#include "lumjoust/beamtable.h"

// Clears TABLE and traces the shot of CURRENTPLAYER's king into it. Returns false, with
// an empty table, when that player has no king on the board.
bool TRACESHOT(BEAMTABLE& TABLE);
