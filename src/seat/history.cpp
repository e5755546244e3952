/*
 * Links positions by trying every generated turn from the last one and comparing hashes: a match
 * extends the history, a mismatch restarts it.
 */
#include "seat/history.h"

#include "engine/turns.h"

namespace seat {
namespace {

int pieces(const engine::Board& b) { return __builtin_popcountll(b.pieces[1] | b.pieces[2]); }

}  // namespace

bool follows(const engine::Board& before, const engine::Board& after) {
  if (before.over()) return false;
  // One list shared by all calls, so two threads must not be in here together.
  static engine::TurnList turns;
  engine::generate_all(before, turns);
  for (int i = 0; i < turns.size; ++i) {
    engine::Board b = before;
    engine::make(b, turns.turn[i]);
    if (b.hash == after.hash) return true;
  }
  return false;
}

void GameHistory::see(const engine::Board& b) {
  if (has_now && b.hash == now.hash) return;
  if (has_now && follows(now, b)) {
    before.push_back(now.hash);
    // From quiet 4, 12 pieces staying 12 gives 5; dropping to 11 gives 0.
    quiet = pieces(b) == pieces(now) ? quiet + 1 : 0;
  } else {
    before.clear();
    quiet = 0;
  }
  now = b;
  has_now = true;
}

}  // namespace seat
