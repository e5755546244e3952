// The kernel's heaviest drawing operations as the game uses them on a 640 x 480 screen.
#include <benchmark/benchmark.h>

#include "pc/graph/graph.h"
#include "pc/machine/devices/video.h"

namespace {

void enter_vga() {
  machine::set_text_mode();
  int driver = graph::VGA, mode = 2;
  graph::INITGRAPH(driver, mode, "");
}

// One board square: a 47 x 47 inside bounded by its grid lines.
void FloodFillSquare(benchmark::State& state) {
  enter_vga();
  graph::SETCOLOR(7);
  graph::RECTANGLE(128, 20, 176, 68);
  int colour = 1;
  for (auto _ : state) {
    graph::SETFILLSTYLE(graph::SOLIDFILL, colour);
    graph::FLOODFILL(150, 40, 7);
    colour = colour % 6 + 1;
    benchmark::DoNotOptimize(machine::video().gfx.pixels.data());
  }
  graph::CLOSEGRAPH();
}
BENCHMARK(FloodFillSquare)->Unit(benchmark::kMicrosecond);

void FullScreenBar(benchmark::State& state) {
  enter_vga();
  const int pattern = int(state.range(0));
  graph::SETFILLSTYLE(pattern, 9);
  for (auto _ : state) {
    graph::BAR(0, 0, 639, 479);
    benchmark::DoNotOptimize(machine::video().gfx.pixels.data());
  }
  graph::CLOSEGRAPH();
}
BENCHMARK(FullScreenBar)->Arg(graph::SOLIDFILL)->Arg(graph::HATCHFILL)->Unit(benchmark::kMicrosecond);

}  // namespace
