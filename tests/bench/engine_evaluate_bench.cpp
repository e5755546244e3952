// The computer's evaluation on one core: positions judged a second, over boards of random
// games. Counter: evaluations_per_second.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/board.h"
#include "engine/evaluate.h"
#include "../common/random_game.h"

namespace {

void BM_EngineEvaluate(benchmark::State& state) {
  std::mt19937 random(11);
  std::vector<engine::Board> boards;
  while (boards.size() < 1024) {
    const engine::Board b = random_game(random, int(random() % 80));
    if (!b.over()) boards.push_back(b);
  }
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

}  // namespace
