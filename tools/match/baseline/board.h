// The engine's board: the game's 8 x 8 squares as three small arrays, indexed by square
// number x * 8 + y (column x from the left, row y from the top, as the game indexes its
// board), with bitboards of each player's pieces and kings and a Zobrist hash. The engine
// knows nothing of the emulated PC or of the game's code: it has the rules of its own.
#pragma once
#include <cstdint>

namespace baseline {

enum Kind : uint8_t { EMPTY = 0, PAWN = 1, ROOK = 2, KNIGHT = 3, BISHOP = 4, QUEEN = 5, KING = 6 };
// Facings (and beam directions), clockwise: 1 up (row - 1), 2 right, 3 down, 4 left.
enum Facing : uint8_t { UP = 1, RIGHT = 2, DOWN = 3, LEFT = 4 };

constexpr int square(int x, int y) { return x * 8 + y; }
constexpr int column(int s) { return s >> 3; }
constexpr int row(int s) { return s & 7; }
constexpr uint64_t bit(int s) { return uint64_t(1) << s; }
constexpr uint8_t opponent(uint8_t player) { return uint8_t(3 - player); }

struct Board {
  uint8_t kind[64] = {};
  uint8_t owner[64] = {};     // 0 none, 1, 2
  uint8_t rotation[64] = {};  // the facing byte as the game keeps it (a queen's means nothing)
  uint64_t pieces[3] = {};    // [player]: the squares of that player's pieces
  uint64_t kings[3] = {};     // [player]: the squares of that player's kings
  uint8_t side = 1;           // the player to move
  uint64_t hash = 0;

  void put(int s, uint8_t player, uint8_t piece_kind, uint8_t facing);
  void clear(int s);
  void set_rotation(int s, uint8_t facing);
  void pass_turn();
  // The square of the king that fires for `player`: the first in the game's search order
  // (columns from the left, each from the top); -1 when the player has none.
  int firing_king(uint8_t player) const {
    return kings[player] ? __builtin_ctzll(kings[player]) : -1;
  }
  bool over() const { return !kings[1] || !kings[2]; }
};

// The position a new game starts with, player 1 to move.
Board initial_board();
// The hash computed afresh (the board keeps its own up to date).
uint64_t full_hash(const Board& b);

}  // namespace baseline
