// The computer's search for the best turn: iterative deepening of a principal variation
// search over a transposition table of Zobrist hashes, turns ordered by the table's turn,
// shots that take a king, other destroying shots and captures, killer and history turns;
// late quiet turns searched less deep, a pass (which the game allows) tried first to prove
// a position good enough; at the leaves a quiescence search over destroying shots and
// captures. A position that repeats one of the game or of the line searched counts as no
// progress. Limited by nodes (for runs that must come out the same every time), by time,
// by depth, or stopped from another thread; more than one thread searches the same
// position over one shared table (helpers that fill it for the main thread).
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/board.h"
#include "engine/turns.h"

namespace engine {

struct Limits {
  uint64_t nodes = 0;    // 0: no limit (with several threads: of them all together)
  double seconds = 0;    // 0: no limit
  int depth = 64;
  int margin = 0;        // above 0: any root turn within this of the best may be chosen
  uint64_t seed = 0;     // for that choice
  int threads = 1;       // search threads over one table; 1 keeps a node-counted run the same every time
  int contempt = 0;      // what a game ended by the other's shot through both kings costs this side
  std::vector<uint64_t> history;  // the hashes of the game's positions before this one, oldest first
  int quiet_plies = 0;   // plies since a piece of the game was last destroyed or taken
};

struct Result {
  Turn best;
  int score = 0;        // for the player to move
  std::vector<Turn> line;  // the turns it expects, `best` first
  int depth = 0;        // of the last search that finished
  uint64_t nodes = 0;   // of every thread
  double seconds = 0;
};

class Search {
 public:
  explicit Search(int table_bits = 18);  // 2^18 entries of 16 bytes: 4 MB
  ~Search();
  Result run(const Board& b, const Limits& limits, const std::atomic<bool>* stop = nullptr);
  void clear();  // forget the table, the killers and the history

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
