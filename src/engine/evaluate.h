// The computer's judgement of a position, for the player to move, in hundredths of a
// pawn: the sum of the terms of engine/weights.h, each times its weight. Material; what
// each laser would destroy from where it stands (a shot is one key away, so a threat to a
// king weighs heavily); how far each laser reaches and how close it comes to the other
// king; the open lines onto each king, the mirrors placed on them and the beams that
// cross them (one move or one turn of a piece from a shot that takes the king); the
// pieces that cover each king; and how near the pieces have come to the other king, the
// slope that leads a quiet position somewhere.
#pragma once
#include <cstdint>

#include "engine/board.h"
#include "engine/weights.h"

namespace engine {

constexpr int WIN = 100000;                       // a king taken, less the plies it takes
constexpr int VALUE[7] = {0, 100, 320, 300, 360, 450, 0};

int evaluate(const Board& b);
// The terms of `b` (for its player to move) that evaluate weighs.
void evaluation_terms(const Board& b, int terms[TERMS]);
// The weights evaluate uses on the calling thread from now on; nullptr: WEIGHTS again.
// For the tuning program, which plays one set of weights against another.
void use_weights(const Weights* weights);
// The value of the pieces on `squares` that belong to `player`.
int value_of(const Board& b, uint64_t squares, uint8_t player);

}  // namespace engine
