// The computer's evaluation on one core: positions judged a second, over boards of random
// games; and the search's nodes a second over such boards, which depend on the weights as
// much as on the evaluation's cost (the search from the initial position alone is a tree of
// its own). Counters: evaluations_per_second, nodes_per_second.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/board.h"
#include "engine/evaluate.h"
#include "engine/search.h"
#include "../common/random_game.h"

namespace {

std::vector<engine::Board> boards_of_random_games(size_t count, unsigned seed, int shortest, int longest) {
  std::mt19937 random(seed);
  std::vector<engine::Board> boards;
  while (boards.size() < count) {
    const engine::Board b = random_game(random, shortest + int(random() % unsigned(longest - shortest + 1)));
    if (!b.over()) boards.push_back(b);
  }
  return boards;
}

void BM_EngineEvaluate(benchmark::State& state) {
  const std::vector<engine::Board> boards = boards_of_random_games(1024, 11, 0, 79);
  int64_t total = 0;
  size_t i = 0;
  for (auto _ : state) {
    total += engine::evaluate(boards[i++ & 1023]);
    benchmark::DoNotOptimize(total);
  }
  state.counters["evaluations_per_second"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineEvaluate);

void BM_EngineSearchOnGamePositions(benchmark::State& state) {
  const std::vector<engine::Board> boards = boards_of_random_games(32, 13, 8, 40);
  engine::Search search;
  engine::Limits limits;
  limits.nodes = 100000;
  uint64_t nodes = 0;
  double seconds = 0;
  for (auto _ : state) {
    for (const engine::Board& b : boards) {
      search.clear();
      const engine::Result r = search.run(b, limits);
      nodes += r.nodes;
      seconds += r.seconds;
    }
  }
  state.counters["nodes_per_second"] = double(nodes) / seconds;
}
BENCHMARK(BM_EngineSearchOnGamePositions)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
