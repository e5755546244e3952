// The game's history as the computer hands it to the search: the positions before the one
// asked about, oldest first; a position that no turn leads to (a load, the editor, a new
// game) starts it afresh.
#include <gtest/gtest.h>

#include <vector>

#include "engine/board.h"
#include "engine/turns.h"
#include "seat/history.h"

namespace {

// The position after turn `which` of `b` (or the next one that takes no king).
engine::Board after(const engine::Board& b, int which) {
  static engine::TurnList turns;
  engine::generate_all(b, turns);
  for (int i = 0;; ++i) {
    engine::Board next = b;
    engine::make(next, turns.turn[(which + i) % turns.size]);
    if (!next.over()) return next;
  }
}

TEST(SeatHistory, HoldsTheGamesPositionsOldestFirstWithoutTheCurrentOne) {
  seat::GameHistory h;
  engine::Board b = engine::initial_board();
  std::vector<uint64_t> seen;
  for (int ply = 0; ply < 12; ++ply) {
    h.see(b);
    h.see(b);  // the same position asked again adds nothing
    EXPECT_EQ(h.before, seen) << "ply " << ply;
    seen.push_back(b.hash);
    b = after(b, 7 * ply + 3);
  }
}

TEST(SeatHistory, APositionThatCannotFollowStartsItAfresh) {
  seat::GameHistory h;
  const engine::Board start = engine::initial_board();
  const engine::Board one = after(start, 5), two = after(one, 9);
  h.see(start);
  h.see(one);
  h.see(two);
  ASSERT_EQ(h.before.size(), 2u);

  // A new game: the position it starts with follows no turn of the game.
  h.see(start);
  EXPECT_TRUE(h.before.empty());
  h.see(one);
  EXPECT_EQ(h.before, std::vector<uint64_t>{start.hash});

  // A loaded game, two turns on: more than one turn apart.
  h.see(after(after(one, 1), 2));
  EXPECT_TRUE(h.before.empty());

  // A piece put back on the board in the editor, with the same player to move.
  engine::Board edited = two;
  for (int s = 0; s < 64; ++s)
    if (!edited.owner[s]) {
      edited.put(s, 1, engine::QUEEN, 0);
      break;
    }
  h.forget();
  h.see(two);
  h.see(after(two, 4));
  edited.pass_turn();
  edited.pass_turn();
  h.see(edited);
  EXPECT_TRUE(h.before.empty());
}

TEST(SeatHistory, FollowsKnowsEveryTurnAndOnlyOne) {
  const engine::Board start = engine::initial_board();
  static engine::TurnList turns;
  engine::generate_all(start, turns);
  for (int i = 0; i < turns.size; ++i) {
    engine::Board b = start;
    engine::make(b, turns.turn[i]);
    EXPECT_TRUE(seat::follows(start, b)) << engine::describe(turns.turn[i]);
    // Only a pass answered by a pass comes back.
    if (turns.turn[i].type != engine::Turn::PASS) {
      EXPECT_FALSE(seat::follows(b, start)) << engine::describe(turns.turn[i]);
    }
  }
  EXPECT_FALSE(seat::follows(start, start));
  // A game without player 2's king is over: no turn follows it (the next game starts).
  engine::Board taken = start;
  taken.clear(engine::square(4, 7));
  engine::generate_all(taken, turns);
  ASSERT_GT(turns.size, 0);
  engine::Board played = taken;
  engine::make(played, turns.turn[0]);
  EXPECT_FALSE(seat::follows(taken, played));
}

}  // namespace
