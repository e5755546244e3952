// The full redraw on VGA: grid, the 32 pieces of the initial position, the panels and a
// tally with a kill in every slot, with the machine's mouse driver present.
#include <benchmark/benchmark.h>

#include "../common/initial_position.h"

#include "lasgraph/graphics.h"
#include "lasgraph/input.h"
#include "lasgraph/state.h"
#include "lumjoust/initboard.h"
#include "pc/machine/devices/config.h"
#include "pc/machine/bios/mouse_driver.h"
#include "pc/graph/graph.h"

namespace {

void BM_DoBoardVga(benchmark::State& state) {
  machine::config().mouse = true;
  machine::install_mouse_driver();
  GD = 9;
  GM = 2;
  INITGRAPHICS(GD, GM);
  place_initial_position();
  PLAYER1NAME = "Player #1";
  PLAYER2NAME = "Player #2";
  CURRENTPLAYER = 1;
  for (int p = 1; p <= 2; ++p)
    for (int k = 1; k <= 6; ++k) KILLS[p][k] = 1;
  for (auto _ : state) {
    graph::CLEARDEVICE();
    DIP = true;
    DOBOARD();
  }
  graph::RESTORECRTMODE();
  machine::remove_mouse_driver();
}
BENCHMARK(BM_DoBoardVga)->Unit(benchmark::kMicrosecond);

}  // namespace
