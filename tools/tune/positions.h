// The positions of the tuning: quiet positions of self-play games with the game's result,
// one a line: 64 squares of two hex digits each (owner * 64 + kind * 8 + facing), the
// player to move, and the result for that player: 1 won, 0.5 drawn, 0 lost.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "engine/board.h"

namespace tune {

struct Position {
  engine::Board board;
  double result = 0.5;  // for the player to move
};

// Nothing to take at once: the mover's shot destroys nothing, no move of its takes a
// piece, and no turn of it takes the other king. What the evaluation says of such a
// position is what the search makes of it.
bool quiet(const engine::Board& b);

void write_position(std::FILE* out, const Position& p);
// The positions of `path`; false when it cannot be read or a line is not a position.
bool read_positions(const std::string& path, std::vector<Position>& out);

}  // namespace tune
