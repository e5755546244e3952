// The players of a match: the engine at a level, and two baselines to measure it by: a
// random player (any legal turn) and a greedy one (the turn with the best material right
// after it that does not destroy its own king).
#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/search.h"
#include "engine/turns.h"
#include "tools/match/baseline/search.h"

namespace match {

struct Player {
  std::string kind;  // "random", "greedy", "level" or "old" (the engine as it was)
  int level = 0;
  std::unique_ptr<engine::Search> search;
  std::unique_ptr<baseline::Search> old_search;
  std::mt19937_64 random;
  uint64_t nodes = 0, turns = 0;
  // How the engine thinks: by the level's nodes on one thread unless these say otherwise
  // (the old engine has one thread only).
  int search_threads = 1;
  double seconds = 0;  // above 0: this long a turn instead of the level's nodes
};

// "random", "greedy", a level "1".."5" or the old engine's "old1".."old5"; empty when
// the name is none of them.
std::unique_ptr<Player> make_player(const std::string& name, uint64_t seed);
// The player's turn on `b`; `history` holds the hashes of the game's positions before it,
// oldest first (the new engine avoids coming back to them when it is ahead), and
// `quiet_plies` the plies since a piece was last destroyed or taken.
engine::Turn choose(Player& player, const engine::Board& b, const std::vector<uint64_t>& history, int quiet_plies);
std::string player_name(const Player& player);

}  // namespace match
