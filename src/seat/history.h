// The positions a game went through, as the engine's search wants them (to know a
// position that comes round again). Fed the game's positions in the order they come; a
// position that cannot follow the last one by one turn (a game loaded, a position set up
// in the editor, a new game) starts the history afresh.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/board.h"

namespace seat {

// Whether one turn of the player to move on `before` gives `after`.
bool follows(const engine::Board& before, const engine::Board& after);

struct GameHistory {
  std::vector<uint64_t> before;  // the hashes of the positions before `now`, oldest first
  engine::Board now;
  bool has_now = false;
  int quiet = 0;  // turns since a piece was last destroyed or taken (the search's quiet_plies)

  // `b` is the game's position now: the same one changes nothing.
  void see(const engine::Board& b);
  void forget() { *this = GameHistory{}; }
};

}  // namespace seat
