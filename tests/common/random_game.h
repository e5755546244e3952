// A position of random play: for the tests, benchmarks and fuzz targets that need many
// boards a real game could reach.
#pragma once
#include <random>

#include "engine/board.h"
#include "engine/turns.h"

// The board after `plies` turns picked at random from the initial position, or fewer when
// the game ends first.
inline engine::Board random_game(std::mt19937& random, int plies) {
  engine::Board b = engine::initial_board();
  engine::TurnList turns;
  for (int ply = 0; ply < plies && !b.over(); ++ply) {
    engine::generate_all(b, turns);
    engine::make(b, turns.turn[random() % unsigned(turns.size)]);
  }
  return b;
}
