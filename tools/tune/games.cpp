/*
 * Plays the engine against itself on a pool of threads and hands each finished game to a callback.
 * The workers take opening numbers from one shared atomic counter, and each keeps its own pair of
 * searches. The random numbers of a game depend on the seed, the opening and the colour, not on
 * the thread, but the order of the callbacks may vary.
 */
#include "tools/tune/games.h"

#include <atomic>
#include <mutex>
#include <random>
#include <thread>

#include "engine/evaluate.h"
#include "engine/levels.h"
#include "engine/search.h"
#include "engine/turns.h"
#include "tools/match/opening.h"

namespace tune {

namespace {

Game play(const engine::Board& start, const Side* sides[3], engine::Search* searches[3], std::mt19937_64& random,
          bool keep_positions) {
  Game game;
  engine::Board b = start;
  for (int ply = 0; ply < DRAWN_AT && !b.over(); ++ply) {
    if (keep_positions) game.positions.push_back(b);
    const Side& side = *sides[b.side];
    // Set again before each search, since the two sides may use different weights.
    engine::use_weights(side.weights);
    const engine::Result r = searches[b.side]->run(b, engine::level_limits(side.level, false, random()));
    engine::make(b, r.best);
  }
  engine::use_weights(nullptr);
  // A game stopped at DRAWN_AT with both kings standing counts 0, as does one where both fell.
  game.result = b.kings[1] && !b.kings[2] ? 1 : !b.kings[1] && b.kings[2] ? -1 : 0;
  return game;
}

}  // namespace

void play_games(const Side& a, const Side& b, int pairs, uint64_t seed, int threads, bool keep_positions,
                const std::function<void(int, bool, const Game&)>& done) {
  std::atomic<int> next{0};
  std::mutex lock;
  auto worker = [&] {
    engine::Search first, second;
    for (int o; (o = next++) < pairs;) {
      const engine::Board start = match::opening(seed * 7919 + uint64_t(o));
      for (int colour = 0; colour < 2; ++colour) {
        // Cleared so that nothing kept from the thread's earlier games can affect this one.
        first.clear();
        second.clear();
        std::mt19937_64 random(seed * 1000003 + uint64_t(o) * 2 + uint64_t(colour));
        const Side* sides[3] = {nullptr, colour == 0 ? &a : &b, colour == 0 ? &b : &a};
        engine::Search* searches[3] = {nullptr, &first, &second};
        const Game game = play(start, sides, searches, random, keep_positions);
        std::lock_guard<std::mutex> guard(lock);
        done(o, colour == 0, game);
      }
    }
  };
  std::vector<std::thread> pool;
  for (int i = 0; i < threads; ++i) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
}

}  // namespace tune
