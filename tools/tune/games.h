// Games of the engine against itself for the tuning: from random openings, each played
// twice with the colours swapped, by node counts so that a run comes out the same with
// any number of threads.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/board.h"
#include "engine/weights.h"

namespace tune {

constexpr int DRAWN_AT = 400;

struct Side {
  int level = 3;
  const engine::Weights* weights = nullptr;  // nullptr: the engine's own
};

// A game's positions before each turn, and how it ended: +1 player 1 won, -1 player 2, 0 drawn.
struct Game {
  std::vector<engine::Board> positions;
  int result = 0;
};

// `pairs` openings from `seed`, each played by `a` as player 1 against `b` and the other
// way round, on `threads` threads; `done` is called for each game, one at a time, with
// its opening's number and whether `a` had player 1.
void play_games(const Side& a, const Side& b, int pairs, uint64_t seed, int threads, bool keep_positions,
                const std::function<void(int opening, bool a_first, const Game&)>& done);

}  // namespace tune
