/*
 * Draws an opening by rejection: random playouts are thrown away until one ends undecided.
 */
#include "tools/match/opening.h"

#include <random>

#include "engine/turns.h"

namespace match {

engine::Board opening(uint64_t seed) {
  // Seeded once outside the loop, so a rejected try goes on to fresh draws instead of repeating
  // itself.
  std::mt19937_64 random(seed);
  engine::TurnList turns;
  for (;;) {
    engine::Board b = engine::initial_board();
    const int plies = 4 + int(random() % 5);
    for (int i = 0; i < plies && !b.over(); ++i) {
      engine::generate_all(b, turns);
      engine::make(b, turns.turn[random() % uint64_t(turns.size)]);
    }
    if (!b.over() && !engine::wins_at_once(b)) return b;
  }
}

}  // namespace match
