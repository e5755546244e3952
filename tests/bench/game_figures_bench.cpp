// Drawing the initial position on VGA: the grid and all 32 figures, as a new game and
// every full redraw do.
#include <benchmark/benchmark.h>

#include "../common/initial_position.h"

#include "lasgraph/figures.h"
#include "lasgraph/graphics.h"
#include "lasgraph/state.h"
#include "pc/graph/graph.h"
#include "pc/machine/devices/video.h"

namespace {

void InitialPositionOnVga(benchmark::State& state) {
  INITGRAPHICS(9, 2);
  SKIP = true;  // a redraw: the pawns and rooks leave EDIT and MUSIC alone
  for (auto _ : state) {
    graph::CLEARDEVICE();
    BUILDGRID();
    place_initial_position();
    benchmark::DoNotOptimize(machine::video().gfx.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * 32);
  graph::CLOSEGRAPH();
}
BENCHMARK(InitialPositionOnVga)->Unit(benchmark::kMicrosecond);

// One figure of each kind, to see which shape costs what.
void OneFigureOnVga(benchmark::State& state) {
  INITGRAPHICS(9, 2);
  SKIP = true;
  const int piece = int(state.range(0));
  for (auto _ : state) {
    DRAWFIGURE(uint8_t(piece), 3, 3, 1, PLAYER1COLOR, 1);
    ERASEGRID(3, 3, 0);
    benchmark::DoNotOptimize(machine::video().gfx.pixels.data());
  }
  graph::CLOSEGRAPH();
}
BENCHMARK(OneFigureOnVga)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

}  // namespace
