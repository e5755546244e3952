// --computer: the computer's seats at the board, its names in the new-game menu, and its
// keys in an input recording (written as the player's are, so that the replay needs no
// computer and comes to the same end). --hints: the hint key in the person's turns.
#pragma once
#include "harness/options.h"

namespace harness {

void install_seats(const Options& options);

}  // namespace harness
