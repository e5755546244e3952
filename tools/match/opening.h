// The openings that matches and the tuning's games start from.
#pragma once
#include <cstdint>

#include "engine/board.h"

namespace match {

// 4 to 8 random plies from the initial position, none of them the end of the game, and
// no king to be taken at once at the end: an opening that neither side has won yet.
engine::Board opening(uint64_t seed);

}  // namespace match
