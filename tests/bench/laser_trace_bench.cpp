// Tracing laser shots on the board model alone (no beams drawn) on crowded boards: boards
// filled with pieces in random facings, a staircase of rooks that runs the beam out of
// points, a fan of bishops that fills the table, and the initial position. Kills are still credited, which redraws the tally.
#include <benchmark/benchmark.h>

#include "../common/initial_position.h"

#include <cstdint>
#include <random>
#include <vector>

#include "lasgraph/graphics.h"
#include "lasgraph/state.h"
#include "lumjoust/beamtable.h"
#include "lumjoust/initboard.h"
#include "lumjoust/tracing.h"
#include "pc/machine/devices/video.h"

namespace {

// Every square holds a piece of either player in a random facing; player 1's king stands
// at the centre of one of the edges facing inwards, the rest of the board decides.
DATATYPE crowded_board(unsigned seed, int fill_percent) {
  std::mt19937 random(seed);
  DATATYPE board{};
  for (auto& column : board)
    for (auto& cell : column) {
      if (int(random() % 100) >= fill_percent) continue;
      cell.PLAYER = uint8_t(1 + random() % 2);
      cell.PIECE = uint8_t(1 + random() % 5);  // no kings but the shooter's
      cell.ROTATION = cell.PIECE == 5 ? 0 : uint8_t(1 + random() % (cell.PIECE == 3 ? 2 : 4));
    }
  board[0][3] = {1, 6, 2};
  return board;
}

// A fresh copy of the position for every shot: the shot removes what it destroys.
void trace(benchmark::State& state, const std::vector<DATATYPE>& boards) {
  INITGRAPHICS(9, 2);
  MSUCCESS = false;
  CURRENTPLAYER = 1;
  BEAMTABLE table;
  int64_t beams = 0, points = 0;
  size_t next = 0;
  for (auto _ : state) {
    PIECEDATA = boards[next];
    next = (next + 1) % boards.size();
    KILLS = {};
    GAMEOVER = false;
    TRACESHOT(table);
    beams += table.LASERS;
    for (int b = 1; b <= table.LASERS; b++) points += table.T[b];
    benchmark::DoNotOptimize(table);
  }
  state.counters["beams/shot"] = benchmark::Counter(double(beams) / double(state.iterations()));
  state.counters["points/shot"] = benchmark::Counter(double(points) / double(state.iterations()));
  state.SetItemsProcessed(state.iterations());
}

void TraceCrowdedBoards(benchmark::State& state) {
  std::vector<DATATYPE> boards;
  for (unsigned seed = 1; seed <= 64; seed++) boards.push_back(crowded_board(seed, int(state.range(0))));
  trace(state, boards);
}
BENCHMARK(TraceCrowdedBoards)->Arg(50)->Arg(75)->Arg(100)->Unit(benchmark::kMicrosecond);

// The beam turns at 26 rooks, comes back from a pawn and ends at its 50th point: the
// longest beam a shot can have, destroying nothing.
void TraceRookStaircase(benchmark::State& state) {
  DATATYPE board{};
  board[0][1] = {1, 6, 2};
  board[0][2] = {2, 1, 2};
  const int8_t rooks[][3] = {
      {1, 1, 1}, {1, 0, 3}, {2, 0, 4}, {2, 1, 2}, {3, 1, 1}, {3, 0, 3}, {4, 0, 4},
      {4, 1, 2}, {5, 1, 1}, {5, 0, 3}, {6, 0, 4}, {6, 1, 2}, {7, 1, 4}, {7, 2, 1},
      {6, 2, 3}, {6, 3, 1}, {5, 3, 2}, {5, 2, 4}, {4, 2, 3}, {4, 3, 1}, {3, 3, 2},
      {3, 2, 4}, {2, 2, 3}, {2, 3, 1}, {1, 3, 2}, {1, 2, 4},
  };
  for (const auto& r : rooks) board[r[0]][r[1]] = {2, 2, uint8_t(r[2])};
  trace(state, {board});
}
BENCHMARK(TraceRookStaircase)->Unit(benchmark::kMicrosecond);

// Fourteen bishops split the shot into the full ten beams; one bishop is destroyed.
void TraceTenBeams(benchmark::State& state) {
  DATATYPE board{};
  board[0][0] = {1, 6, 3};
  for (int r = 1; r <= 7; r++) {
    board[0][r] = {2, 4, 2};
    board[7][r] = {2, 4, 1};
  }
  trace(state, {board});
}
BENCHMARK(TraceTenBeams)->Unit(benchmark::kMicrosecond);

void TraceInitialPosition(benchmark::State& state) {
  INITGRAPHICS(9, 2);
  SKIP = true;  // a redraw: the figures leave EDIT and MUSIC alone
  place_initial_position();
  const DATATYPE board = PIECEDATA;
  trace(state, {board});
}
BENCHMARK(TraceInitialPosition)->Unit(benchmark::kMicrosecond);

}  // namespace
