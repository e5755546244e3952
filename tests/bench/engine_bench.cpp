// The computer's engine on one core: nodes a second and the depth reached in one second
// from the initial position, and its tracer's shots a second on positions of random games;
// and the depth and nodes a second of one second's search over 4 threads (as the window
// searches). Counters: nodes_per_second, depth, shots_per_second.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/board.h"
#include "engine/laser.h"
#include "engine/search.h"
#include "engine/turns.h"
#include "../common/random_game.h"

namespace {

void BM_EngineSearchNodes(benchmark::State& state) {
  engine::Search search;
  engine::Limits limits;
  limits.nodes = 2000000;
  uint64_t nodes = 0;
  double seconds = 0;
  for (auto _ : state) {
    search.clear();
    const engine::Result r = search.run(engine::initial_board(), limits);
    nodes += r.nodes;
    seconds += r.seconds;
  }
  state.counters["nodes_per_second"] = double(nodes) / seconds;
}
BENCHMARK(BM_EngineSearchNodes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EngineDepthInOneSecond(benchmark::State& state) {
  engine::Search search;
  engine::Limits limits;
  limits.seconds = 1;
  int depth = 64;
  for (auto _ : state) {
    search.clear();
    const engine::Result r = search.run(engine::initial_board(), limits);
    if (r.depth < depth) depth = r.depth;  // the worst of the runs
  }
  state.counters["depth"] = depth;
}
BENCHMARK(BM_EngineDepthInOneSecond)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EngineThreadsInOneSecond(benchmark::State& state) {
  engine::Search search;
  engine::Limits limits;
  limits.seconds = 1;
  limits.threads = int(state.range(0));
  int depth = 64;
  uint64_t nodes = 0;
  double seconds = 0;
  for (auto _ : state) {
    search.clear();
    const engine::Result r = search.run(engine::initial_board(), limits);
    if (r.depth < depth) depth = r.depth;
    nodes += r.nodes;
    seconds += r.seconds;
  }
  state.counters["depth"] = depth;
  state.counters["nodes_per_second"] = double(nodes) / seconds;
}
BENCHMARK(BM_EngineThreadsInOneSecond)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EngineTracer(benchmark::State& state) {
  std::mt19937 random(7);
  std::vector<engine::Board> boards;
  while (boards.size() < 256) {
    const int length = int(random() % 60);
    const engine::Board b = random_game(random, length);
    if (!b.over()) boards.push_back(b);
  }
  uint64_t destroyed = 0;
  size_t i = 0;
  for (auto _ : state) {
    const engine::Board& b = boards[i++ & 255];
    const engine::Shot shot = engine::trace_shot(b, b.side);
    destroyed += shot.destroyed;
    benchmark::DoNotOptimize(destroyed);
  }
  state.counters["shots_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineTracer);

}  // namespace
