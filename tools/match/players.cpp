/*
 * Turns a player's name into its state and picks its turns. The kind set at creation decides the
 * path: the two engine kinds hand the board to the search they own and add up its nodes, while the
 * other two choose straight from the generated turns. Chance comes from the player's own
 * generator, so reseeding it before a game makes those draws repeatable.
 */
#include "tools/match/players.h"

#include "engine/evaluate.h"
#include "engine/levels.h"
#include "tools/match/baseline/levels.h"

namespace match {

std::unique_ptr<Player> make_player(const std::string& name, uint64_t seed) {
  auto p = std::make_unique<Player>();
  p->random.seed(seed);
  if (name == "random" || name == "greedy") {
    p->kind = name;
  } else if (name.size() == 1 && name[0] >= '1' && name[0] <= '5') {
    p->kind = "level";
    p->level = name[0] - '0';
    p->search = std::make_unique<engine::Search>();
  } else if (name.size() == 4 && name.compare(0, 3, "old") == 0 && name[3] >= '1' && name[3] <= '5') {
    p->kind = "old";
    p->level = name[3] - '0';
    p->old_search = std::make_unique<baseline::Search>();
  } else {
    return nullptr;
  }
  return p;
}


std::string player_name(const Player& player) {
  if (player.kind == "level") return "level " + std::to_string(player.level);
  if (player.kind == "old") return "old level " + std::to_string(player.level);
  return player.kind;
}

engine::Turn choose(Player& player, const engine::Board& b, const std::vector<uint64_t>& history, int quiet_plies) {
  // One list per thread, refilled at each use, because match workers choose turns at the same
  // time.
  static thread_local engine::TurnList turns;
  ++player.turns;
  if (player.kind == "level") {
    engine::Limits limits = engine::level_limits(player.level, false, player.random());
    limits.history = history;
    limits.quiet_plies = quiet_plies;
    limits.threads = player.search_threads;
    if (player.seconds > 0) {
      limits.nodes = 0;
      limits.seconds = player.seconds;
    }
    const engine::Result r = player.search->run(b, limits);
    player.nodes += r.nodes;
    return r.best;
  }
  if (player.kind == "old") {
    baseline::Limits limits = baseline::level_limits(player.level, false, player.random());  // one thread
    if (player.seconds > 0) {
      // Zero means no node limit, so the level's node count cannot end the turn before its time.
      limits.nodes = 0;
      limits.seconds = player.seconds;
    }
    const baseline::Result r = player.old_search->run(b, limits);
    player.nodes += r.nodes;
    return r.best;
  }
  engine::generate_all(b, turns);
  if (player.kind == "random") return turns.turn[player.random() % uint64_t(turns.size)];
  // Greedy: material after the turn, its own king never destroyed; ties drawn at random.
  const uint8_t me = b.side, other = engine::opponent(me);
  int best = -1000000, ties = 0;
  // Stands if every turn destroys the player's own king, since the loop then skips them all.
  engine::Turn chosen = turns.turn[0];
  for (int i = 0; i < turns.size; ++i) {
    engine::Board after = b;
    engine::make(after, turns.turn[i]);
    // This also drops a shot through both kings, before the bonus for the other king is added.
    if (!after.kings[me]) continue;
    int score = engine::value_of(after, ~uint64_t(0), me) - engine::value_of(after, ~uint64_t(0), other);
    if (!after.kings[other]) score += engine::WIN;
    if (score > best) {
      best = score;
      chosen = turns.turn[i];
      ties = 1;
    } else if (score == best && player.random() % uint64_t(++ties) == 0) {
      // The k-th equal turn takes over with chance 1/k, which keeps the draw even: with three ties
      // the first survives with 1/2 * 2/3 = 1/3.
      chosen = turns.turn[i];
    }
  }
  return chosen;
}

}  // namespace match
