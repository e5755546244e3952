// The computer's search on positions with one right answer, from level 2 up: a shot that
// takes the king, a move that takes it, the other's winning shot parried, a king taken by
// the second beam of a split; and the hash table carries a search into the next.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/board.h"
#include "engine/evaluate.h"
#include "engine/laser.h"
#include "engine/levels.h"
#include "engine/search.h"
#include "engine/turns.h"

namespace {

// Rows of squares, each a kind letter (upper case player 1, lower case player 2) and a
// facing digit, or "..".
engine::Board board_of(const char* const rows[8], uint8_t side = 1) {
  engine::Board b;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const char* cell = rows[y] + 3 * x;
      if (cell[0] == '.') continue;
      const char upper = char(cell[0] & ~0x20);
      const uint8_t kind = uint8_t(std::strchr(" PRNBQK", upper) - " PRNBQK");
      b.put(engine::square(x, y), cell[0] == upper ? 1 : 2, kind, uint8_t(cell[1] - '0'));
    }
  if (side == 2) b.pass_turn();
  return b;
}


struct Puzzle {
  const char* what;
  const char* rows[8];
  bool win;  // a win in one; else the other's win must be parried
};

const Puzzle PUZZLES[] = {
    {"the king's shot takes the other king",
     {"R3 .. .. .. .. .. .. r4", "P3 P3 .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      "K2 .. .. .. .. .. k4 ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. p1 .. ..",
      ".. .. .. .. p1 .. .. ..", ".. .. .. .. .. .. .. .."},
     true},
    {"a knight takes the king by moving onto it",
     {"K4 .. .. .. .. .. .. ..", "P3 .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. N1 .. .. .. ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. k2 .. p1 ..",
      ".. .. .. .. .. .. .. ..", "r2 .. .. .. .. .. .. .."},
     true},
    {"a bishop's split sends the second beam into the king",
     {"K3 .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. .. .. .. ..", "B2 .. .. .. .. k1 .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. .. .. .. ..", ".. .. .. p1 .. .. .. .."},
     true},
    // The other's knight is about to take the king, which its own pieces hem in.
    {"the other's knight is taken before it takes the king",
     {"K2 P3 .. .. .. .. .. ..", "P3 P3 n1 .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. .. p1 .. ..", ".. .. .. .. .. .. .. k1"},
     false},
};

TEST(EngineSearch, PuzzlesAreSolvedFromLevelTwo) {
  for (const Puzzle& p : PUZZLES) {
    const engine::Board b = board_of(p.rows);
    // The positions are what they claim to be.
    ASSERT_EQ(engine::wins_at_once(b), p.win) << p.what;
    if (!p.win) {
      engine::Board passed = b;
      passed.pass_turn();
      ASSERT_TRUE(engine::wins_at_once(passed)) << p.what << ": no threat to parry";
    }
    for (int level = 2; level <= engine::HIGHEST_LEVEL; ++level) {
      SCOPED_TRACE(::testing::Message() << p.what << ", level " << level);
      engine::Search search(16);
      const engine::Result r = search.run(b, engine::level_limits(level, false, 7));
      engine::Board after = b;
      engine::make(after, r.best);
      EXPECT_TRUE(after.kings[1]) << engine::describe(r.best);
      if (p.win) {
        EXPECT_FALSE(after.kings[2]) << engine::describe(r.best);
        EXPECT_GT(r.score, engine::WIN / 2);
      } else {
        EXPECT_FALSE(engine::wins_at_once(after)) << engine::describe(r.best) << " leaves the king to be taken";
      }
    }
  }
}

TEST(EngineSearch, AHeadlessLevelChoosesTheSameTurnEveryTime) {
  const engine::Board b = engine::initial_board();
  for (int level = 1; level <= 3; ++level) {
    engine::Search one(16), two(16);
    const engine::Result a = one.run(b, engine::level_limits(level, false, 11));
    const engine::Result c = two.run(b, engine::level_limits(level, false, 11));
    EXPECT_EQ(a.best, c.best) << "level " << level;
    EXPECT_EQ(a.nodes, c.nodes) << "level " << level;
  }
}

TEST(EngineSearch, AStopFromOutsideEndsTheSearchWithATurn) {
  std::atomic<bool> stop{true};
  engine::Search search(16);
  engine::Limits limits;  // no limit but the stop
  const engine::Result r = search.run(engine::initial_board(), limits, &stop);
  engine::TurnList turns;
  engine::generate_all(engine::initial_board(), turns);
  bool legal = false;
  for (int i = 0; i < turns.size; ++i) legal = legal || turns.turn[i] == r.best;
  EXPECT_TRUE(legal) << engine::describe(r.best);
  EXPECT_LT(r.nodes, 5000u);
}

}  // namespace
