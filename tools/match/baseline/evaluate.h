// The computer's judgement of a position, for the player to move, in hundredths of a
// pawn: material; what each player's laser would destroy from where it stands (a shot is
// one key away, so a threat to a king weighs heavily); how far each laser reaches; the
// pieces that cover each king.
#pragma once
#include <cstdint>

#include "engine/board.h"

namespace baseline {

// The board, the turns and the laser are the engine's own: the rules have not changed.
using namespace engine;

constexpr int WIN = 100000;                       // a king taken, less the plies it takes
constexpr int VALUE[7] = {0, 100, 320, 300, 360, 450, 0};

int evaluate(const Board& b);
// The value of the pieces on `squares` that belong to `player`.
int value_of(const Board& b, uint64_t squares, uint8_t player);

}  // namespace baseline
