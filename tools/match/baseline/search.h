// The computer's search for the best turn: iterative deepening of a principal variation
// search over a transposition table of Zobrist hashes, turns ordered by the table's turn,
// shots that take a king, other destroying shots and captures, killer and history turns;
// late quiet turns searched less deep, a pass (which the game allows) tried first to prove
// a position good enough; at the leaves a quiescence search over destroying shots and
// captures. Limited by nodes (for runs that must come out the same every time), by time,
// by depth, or stopped from another thread.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/board.h"
#include "engine/turns.h"

namespace baseline {

// The board, the turns and the laser are the engine's own: the rules have not changed.
using namespace engine;

struct Limits {
  uint64_t nodes = 0;    // 0: no limit
  double seconds = 0;    // 0: no limit
  int depth = 64;
  int margin = 0;        // above 0: any root turn within this of the best may be chosen
  uint64_t seed = 0;     // for that choice
};

struct Result {
  Turn best;
  int score = 0;        // for the player to move
  int depth = 0;        // of the last search that finished
  uint64_t nodes = 0;
  double seconds = 0;
};

class Search {
 public:
  explicit Search(int table_bits = 18);  // 2^18 entries of 24 bytes: 6 MB
  ~Search();
  Result run(const Board& b, const Limits& limits, const std::atomic<bool>* stop = nullptr);
  void clear();  // forget the table, the killers and the history

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace baseline
