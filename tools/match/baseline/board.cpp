/*
 * Keeps the board's arrays, bitboards and hash in step as pieces are placed, turned and removed.
 * Each change XORs keys into or out of the hash, so the order of changes does not matter and the
 * result equals what full_hash computes afresh. Writing the arrays directly would break that
 * match.
 */
#include "tools/match/baseline/board.h"

#include <initializer_list>


namespace baseline {
namespace {

// One key for every (square, owner, kind, facing 0..4), and one for player 2 to move. A
// queen's facing byte does not count: it has no effect on anything.
struct Keys {
  uint64_t piece[64][3][7][5];
  uint64_t side2;
  Keys() {
    // The seed is fixed, so a position has the same hash in every run.
    uint64_t x = 0x9E3779B97F4A7C15ULL;
    auto next = [&x] {  // splitmix64
      uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
      return z ^ (z >> 31);
    };
    for (auto& s : piece)
      for (auto& o : s)
        for (auto& k : o)
          for (auto& f : k) f = next();
    side2 = next();
  }
};
const Keys KEYS;

uint64_t key(int s, uint8_t player, uint8_t piece_kind, uint8_t facing) {
  // These facings share the key of facing 0, which also keeps the index inside the table.
  if (piece_kind == QUEEN || facing > 4) facing = 0;
  return KEYS.piece[s][player][piece_kind][facing];
}

}  // namespace

void Board::put(int s, uint8_t player, uint8_t piece_kind, uint8_t facing) {
  // Without this, a captured piece's key would stay in the hash and its bit in its owner's
  // bitboard.
  clear(s);
  kind[s] = piece_kind;
  owner[s] = player;
  rotation[s] = facing;
  pieces[player] |= bit(s);
  if (piece_kind == KING) kings[player] |= bit(s);
  hash ^= key(s, player, piece_kind, facing);
}

void Board::clear(int s) {
  if (kind[s] == EMPTY) {
    rotation[s] = 0;
    owner[s] = 0;
    return;
  }
  // The key and the bitboard index need the old owner, kind and facing, so this comes before the
  // reset.
  hash ^= key(s, owner[s], kind[s], rotation[s]);
  pieces[owner[s]] &= ~bit(s);
  kings[owner[s]] &= ~bit(s);
  kind[s] = EMPTY;
  owner[s] = 0;
  rotation[s] = 0;
}

void Board::set_rotation(int s, uint8_t facing) {
  // The old key goes out and the new one in; for a queen the two are equal and cancel. The square
  // must hold a piece, since full_hash skips empty ones.
  hash ^= key(s, owner[s], kind[s], rotation[s]) ^ key(s, owner[s], kind[s], facing);
  rotation[s] = facing;
}

void Board::pass_turn() {
  side = opponent(side);
  // One key is enough: XOR adds it when player 2 comes to move and removes it on the next pass.
  hash ^= KEYS.side2;
}

uint64_t full_hash(const Board& b) {
  uint64_t h = b.side == 2 ? KEYS.side2 : 0;
  for (int s = 0; s < 64; ++s)
    if (b.kind[s] != EMPTY) h ^= key(s, b.owner[s], b.kind[s], b.rotation[s]);
  return h;
}

Board initial_board() {
  Board b;
  for (int x = 0; x < 8; ++x) {
    b.put(square(x, 1), 1, PAWN, DOWN);
    b.put(square(x, 6), 2, PAWN, UP);
  }
  b.put(square(7, 7), 2, ROOK, UP);
  b.put(square(0, 7), 2, ROOK, RIGHT);
  b.put(square(0, 0), 1, ROOK, DOWN);
  b.put(square(7, 0), 1, ROOK, LEFT);
  for (int x : {1, 6}) {
    b.put(square(x, 0), 1, KNIGHT, UP);
    b.put(square(x, 7), 2, KNIGHT, UP);
  }
  b.put(square(2, 0), 1, BISHOP, RIGHT);
  b.put(square(5, 0), 1, BISHOP, LEFT);
  b.put(square(2, 7), 2, BISHOP, RIGHT);
  b.put(square(5, 7), 2, BISHOP, LEFT);
  b.put(square(3, 0), 1, QUEEN, 0);
  b.put(square(3, 7), 2, QUEEN, 0);
  b.put(square(4, 0), 1, KING, LEFT);
  b.put(square(4, 7), 2, KING, LEFT);
  return b;
}

}  // namespace baseline
