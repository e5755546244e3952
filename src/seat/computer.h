// The computer as a seat's source of turns: the engine's search at one of its levels.
// In the window it thinks for its level's time on a worker thread while the program goes
// on (the play menu and Alt+Q stay at hand); headless it thinks by its level's node count
// at once, so that a headless run comes out the same every time.
#pragma once
#include <cstdint>

#include "seat/seat.h"

namespace seat {

// `level` 1 (gentle) to 5 (strongest). `timed`: by thinking time on a worker thread.
// `seed`: the gentle levels' choice among near-best turns.
TurnSource computer(int level, bool timed, uint64_t seed);

}  // namespace seat
