// The laser: a shot from the firing king of a player, traced over the board by the game's
// own rules of the beam (pawns send it back, rooks turn it, bishops split it, queens and
// knights across their axis let it pass, other hits destroy), with the game's limits: at
// most 10 beams a shot, at most 49 straight runs a beam (a beam that would need another
// ends where it is), a bishop split at most twice a shot (the third hit stops the beam).
// A destroyed piece leaves its square at once, so later beams pass through it.
#pragma once
#include <cstdint>

#include "tools/match/baseline/board.h"

namespace baseline {

constexpr int MAX_BEAMS = 10;
constexpr int MAX_BEAM_POINTS = 50;

struct Shot {
  uint64_t destroyed = 0;  // the squares of the pieces it destroyed
  uint64_t reached = 0;    // every square a beam entered (for the evaluation)
  int beams = 0;
  bool destroys_king(const Board& b) const {
    return (destroyed & (b.kings[1] | b.kings[2])) != 0;
  }
};

// The shot of `player` on `b`, which is left as it was. A player without a king shoots
// nothing.
Shot trace_shot(const Board& b, uint8_t player);
// The shot of `player` carried out: its destroyed pieces taken off the board.
Shot fire(Board& b, uint8_t player);

}  // namespace baseline
