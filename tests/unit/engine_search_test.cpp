// The computer's search on positions with one right answer, from level 2 up: a shot that
// takes the king, a move that takes it, the other's winning shot parried, a king taken by
// the second beam of a split; a shot through both kings only when every other turn loses;
// repetitions scored as no progress; the expected line; several threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "../common/board_rows.h"
#include "engine/board.h"
#include "engine/evaluate.h"
#include "engine/laser.h"
#include "engine/levels.h"
#include "engine/search.h"
#include "engine/turns.h"

namespace {

// The same position with the colours swapped, the other player to move: the rules treat
// both players alike.
engine::Board swapped(const engine::Board& b) {
  engine::Board out;
  for (int s = 0; s < 64; ++s)
    if (b.kind[s] != engine::EMPTY) out.put(s, engine::opponent(b.owner[s]), b.kind[s], b.rotation[s]);
  if (b.side == 1) out.pass_turn();
  return out;
}

bool legal(const engine::Board& b, const engine::Turn& t) {
  engine::TurnList turns;
  engine::generate_all(b, turns);
  for (int i = 0; i < turns.size; ++i)
    if (turns.turn[i] == t) return true;
  return false;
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

// Positions where player 1's only shots that reach the other king destroy its own as well,
// and it is behind in material (an even game would look better than its position), but
// not lost: a deep search finds a turn that keeps the game going without that shot.
const char* const BOTH_KINGS_AVOIDABLE[][8] = {
    {".. .. .. .. .. .. P3 ..", ".. .. .. .. .. .. .. r2", ".. .. .. .. k1 P4 .. ..",
     "r3 .. .. .. .. .. .. B3", ".. .. b3 q0 .. .. .. ..", ".. .. .. .. p2 .. .. ..",
     ".. .. .. .. .. .. .. p4", ".. K2 .. .. R1 .. p1 .."},
    {".. .. p4 .. .. .. b4 q0", ".. .. .. .. .. .. .. ..", ".. .. .. .. n1 .. .. ..",
     "K2 .. .. .. b3 .. P3 k2", ".. .. .. .. .. .. .. N1", ".. .. .. .. .. .. .. ..",
     ".. .. .. .. .. p1 N1 ..", ".. .. .. .. P1 .. .. .."},
    {".. b3 P3 q0 .. P4 .. ..", ".. .. .. .. .. p2 .. ..", ".. .. .. .. .. .. N1 ..",
     ".. p2 .. .. b3 .. .. ..", ".. .. .. .. .. .. K4 ..", "N2 .. .. .. .. .. .. ..",
     ".. .. .. .. .. r3 Q0 ..", ".. .. .. .. k2 .. .. .."},
    {".. .. .. .. .. .. n2 ..", ".. .. .. .. .. .. .. ..", "N1 .. .. .. .. .. .. ..",
     ".. .. .. p4 .. .. .. B1", ".. .. n1 .. k1 .. .. ..", ".. .. .. .. P2 .. .. ..",
     "K2 .. .. .. .. .. .. ..", ".. .. .. .. p1 .. .. q0"},
    {".. .. .. .. .. .. .. ..", ".. .. q0 .. .. .. B1 ..", "n2 .. .. P3 .. .. .. b3",
     ".. .. .. .. .. .. .. ..", ".. .. .. .. .. p3 .. k1", ".. .. .. .. .. .. .. ..",
     ".. .. .. K1 .. .. .. ..", "n1 .. .. .. .. .. .. .."},
    {".. .. q0 .. .. .. .. ..", ".. .. .. .. q0 .. .. ..", ".. q0 .. .. N2 .. .. ..",
     ".. .. .. .. .. .. .. ..", "B4 .. .. .. .. .. .. n1", "p2 .. .. .. N2 .. k2 ..",
     "Q0 .. .. .. q0 .. .. ..", "K2 B1 .. .. .. .. .. .."},
};
// Positions where every turn of player 1 but a shot through both kings loses its king:
// by its own shot, or to the other at the next turn.
const char* const BOTH_KINGS_FORCED[][8] = {
    {"N2 .. .. .. .. .. .. ..", ".. .. .. .. .. R3 .. ..", ".. .. .. .. .. .. .. ..",
     ".. .. .. .. n1 .. .. ..", "q0 .. .. p2 k2 .. n1 ..", ".. .. b2 .. B1 .. .. p4",
     ".. .. .. K4 .. .. .. B4", ".. .. .. .. .. .. .. .."},
    {".. .. .. .. .. .. .. r3", ".. .. k3 .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
     ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. q0 ..", ".. .. b2 .. P4 .. .. ..",
     ".. .. .. .. .. .. .. n1", ".. .. .. K2 .. n2 .. .."},
    {".. .. .. .. .. B3 .. ..", ".. .. k3 .. .. .. r4 ..", "p2 .. .. .. b4 .. .. ..",
     ".. .. .. .. .. .. .. ..", "p4 .. .. r3 .. n2 .. ..", ".. .. .. .. .. .. .. ..",
     ".. .. .. .. K1 .. .. ..", ".. .. .. .. r4 .. .. .."},
    {".. .. .. .. q0 .. k3 ..", ".. .. P2 .. .. .. b4 ..", ".. R4 .. .. .. .. .. ..",
     ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. N2",
     ".. .. .. .. .. .. K2 ..", ".. .. .. .. n2 .. .. .."},
};

enum class Outcome { BOTH_KINGS, WIN, LOSS, GOES_ON };
// What `t` does for the player to move: a shot through both kings, the other king taken,
// its own king gone now or at the other's next turn, or a game that goes on.
Outcome outcome(const engine::Board& b, const engine::Turn& t) {
  engine::Board after = b;
  engine::make(after, t);
  const bool mine = after.kings[b.side] != 0, theirs = after.kings[engine::opponent(b.side)] != 0;
  if (!mine && !theirs) return Outcome::BOTH_KINGS;
  if (!theirs) return Outcome::WIN;
  if (!mine || engine::wins_at_once(after)) return Outcome::LOSS;
  return Outcome::GOES_ON;
}

TEST(EngineSearch, AShotThroughBothKingsOnlyWhenEveryOtherTurnLoses) {
  struct Case {
    const char* const* rows;
    bool forced;
  };
  std::vector<Case> cases;
  for (const auto& rows : BOTH_KINGS_AVOIDABLE) cases.push_back({rows, false});
  for (const auto& rows : BOTH_KINGS_FORCED) cases.push_back({rows, true});
  for (size_t n = 0; n < cases.size(); ++n) {
    const engine::Board one = board_of(cases[n].rows);
    for (const engine::Board& b : {one, swapped(one)}) {
      SCOPED_TRACE(::testing::Message() << (cases[n].forced ? "forced " : "avoidable ") << n << ", player "
                                        << int(b.side));
      // The positions are what they claim to be.
      engine::TurnList turns;
      engine::generate_all(b, turns);
      int both = 0, wins = 0, going_on = 0;
      for (int i = 0; i < turns.size; ++i) {
        const Outcome o = outcome(b, turns.turn[i]);
        both += o == Outcome::BOTH_KINGS;
        wins += o == Outcome::WIN;
        going_on += o == Outcome::GOES_ON;
      }
      ASSERT_GT(both, 0);
      ASSERT_EQ(wins, 0);
      ASSERT_EQ(going_on == 0, cases[n].forced);
      if (!cases[n].forced) {
        ASSERT_LT(engine::value_of(b, ~uint64_t(0), b.side), engine::value_of(b, ~uint64_t(0), engine::opponent(b.side)));
      }
      for (int level = engine::LOWEST_LEVEL; level <= engine::HIGHEST_LEVEL; ++level) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        engine::Search search(16);
        const engine::Result r = search.run(b, engine::level_limits(level, false, 3));
        const Outcome o = outcome(b, r.best);
        if (cases[n].forced) {
          EXPECT_EQ(o, Outcome::BOTH_KINGS) << engine::describe(r.best);
        } else {
          EXPECT_EQ(o, Outcome::GOES_ON) << engine::describe(r.best);
          EXPECT_GT(r.score, -engine::WIN / 4) << engine::describe(r.best);
        }
      }
    }
  }
}

// Player 1 is behind: any position that makes no progress is better for it than its own.
const char* const BEHIND[8] = {".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. p3 ..", ".. .. K2 .. b4 .. .. ..",
                               ".. .. .. B2 .. .. .. ..", ".. .. .. .. .. .. b4 ..", "n1 .. .. .. .. .. .. ..",
                               ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. k3 .."};

// Player 1 is ahead by a rook and two knights, and its best turn destroys nothing.
const char* const AHEAD[8] = {"K2 .. .. .. .. .. .. ..", ".. N2 .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
                              ".. .. .. .. .. .. R2 ..", ".. .. N1 .. .. .. .. ..", ".. .. .. P4 .. .. .. ..",
                              ".. .. .. p4 p4 .. .. ..", ".. .. k1 .. .. .. .. .."};

// The squares a move leaves and enters.
uint64_t bit_pair(const engine::Turn& t) { return engine::bit(t.from) ^ engine::bit(t.to); }

TEST(EngineSearch, APositionOfTheGameAgainIsNoProgress) {
  const engine::Board behind = board_of(BEHIND);
  engine::Limits limits;
  limits.depth = 4;
  engine::Board passed = behind;
  engine::make(passed, engine::Turn{engine::Turn::PASS, 0, 0, 0, false});

  engine::Search fresh(16);
  const engine::Result plain = fresh.run(behind, limits);
  ASSERT_LT(plain.score, -100) << "the side to move is not behind";

  // The position after its pass was seen earlier in the game: the side behind goes back to
  // it (by a pass, or a shot that destroys nothing).
  engine::Search search(16);
  limits.history = {behind.hash, passed.hash, behind.hash ^ 1};
  const engine::Result back = search.run(behind, limits);
  engine::Board after = behind;
  engine::make(after, back.best);
  EXPECT_EQ(after.hash, passed.hash) << engine::describe(back.best);
  EXPECT_EQ(back.score, 0);

  // What a repetition scored is not kept for a search without that history.
  limits.history.clear();
  const engine::Result again = search.run(behind, limits);
  EXPECT_EQ(again.best, plain.best) << engine::describe(again.best);
  EXPECT_EQ(again.score, plain.score);

  // The side ahead keeps away from the position of its best turn once that was seen (a
  // turn that destroys nothing, or the position could not have been seen before).
  const engine::Board ahead = board_of(AHEAD);
  engine::Limits deep;
  deep.depth = 4;
  engine::Search first(16);
  const engine::Result best = first.run(ahead, deep);
  ASSERT_GT(best.score, 100);
  engine::Board next = ahead;
  engine::make(next, best.best);
  ASSERT_EQ(next.pieces[1] | next.pieces[2], (ahead.pieces[1] | ahead.pieces[2]) ^ bit_pair(best.best));
  deep.history = {next.hash};
  engine::Search second(16);
  const engine::Result avoided = second.run(ahead, deep);
  engine::Board elsewhere = ahead;
  engine::make(elsewhere, avoided.best);
  EXPECT_NE(elsewhere.hash, next.hash) << engine::describe(avoided.best);
  EXPECT_GT(avoided.score, 100);
}

// A game in which nothing has been taken for long counts less of what the side ahead has:
// its lead fades toward nothing, so that it looks for a line that takes something.
TEST(EngineSearch, ALeadFadesWhenNothingIsTakenForLong) {
  // Two knights up, and nothing either side can take within the search's reach.
  const char* const far_apart[8] = {
      "K1 .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. .. .. .. ..", "N1 .. .. .. .. .. .. ..", ".. N1 .. .. .. .. .. ..",
      ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. k1",
  };
  const engine::Board ahead = board_of(far_apart);
  engine::Limits limits;
  limits.depth = 3;
  int previous = 1000000;
  for (int quiet : {0, 60, 100, 200}) {
    limits.quiet_plies = quiet;
    engine::Search search(16);
    const engine::Result r = search.run(ahead, limits);
    if (quiet == 0) {
      ASSERT_GT(r.score, 100);
    }
    EXPECT_LT(r.score, previous) << "after " << quiet << " quiet plies: " << engine::describe(r.best);
    EXPECT_GE(r.score, 0) << "after " << quiet << " quiet plies";
    previous = r.score;
  }
}

// A caller that keeps no history (the seats) still has the engine's own positions counted:
// two gentle levels that would go round the same positions for ever end the game.
TEST(EngineSearch, WithoutAHistoryTheEngineRemembersItsOwnPositions) {
  engine::Board b = engine::initial_board();
  engine::Search one(16), two(16);
  int ply = 0;
  for (; ply < 2000 && !b.over(); ++ply) {
    engine::Search& s = b.side == 1 ? one : two;
    engine::make(b, s.run(b, engine::level_limits(1, false, uint64_t(b.side) ^ b.hash)).best);
  }
  EXPECT_TRUE(b.over()) << ply << " plies";
}

TEST(EngineSearch, TheHashTellsTheSideToMove) {
  engine::Board b = engine::initial_board();
  const uint64_t one = b.hash;
  b.pass_turn();
  EXPECT_NE(b.hash, one);
  EXPECT_EQ(b.hash, engine::full_hash(b));
  b.pass_turn();
  EXPECT_EQ(b.hash, one);
}

TEST(EngineSearch, TheExpectedLineIsOfLegalTurnsBestFirst) {
  for (int level = 2; level <= 4; ++level) {
    SCOPED_TRACE(::testing::Message() << "level " << level);
    engine::Search search(16);
    const engine::Board start = engine::initial_board();
    const engine::Result r = search.run(start, engine::level_limits(level, false, 5));
    ASSERT_FALSE(r.line.empty());
    EXPECT_EQ(r.line[0], r.best);
    EXPECT_GE(int(r.line.size()), std::min(r.depth, 3)) << "depth " << r.depth;
    engine::Board b = start;
    for (const engine::Turn& t : r.line) {
      ASSERT_FALSE(b.over());
      ASSERT_TRUE(legal(b, t)) << engine::describe(t);
      engine::make(b, t);
    }
  }
  // A win at once is the whole line.
  const engine::Board win = board_of(PUZZLES[0].rows);
  engine::Search search(16);
  const engine::Result r = search.run(win, engine::level_limits(3, false, 5));
  ASSERT_EQ(r.line.size(), 1u);
  EXPECT_EQ(r.line[0], r.best);
}

TEST(EngineSearch, SeveralThreadsSolveThePuzzlesAndStopTogether) {
  for (const Puzzle& p : PUZZLES) {
    SCOPED_TRACE(p.what);
    const engine::Board b = board_of(p.rows);
    engine::Search search(16);
    engine::Limits limits = engine::level_limits(4, false, 7);
    limits.threads = 4;
    const engine::Result r = search.run(b, limits);
    engine::Board after = b;
    engine::make(after, r.best);
    EXPECT_TRUE(after.kings[1]) << engine::describe(r.best);
    if (p.win) {
      EXPECT_FALSE(after.kings[2]) << engine::describe(r.best);
    } else {
      EXPECT_FALSE(engine::wins_at_once(after)) << engine::describe(r.best);
    }
  }
  // Stopped by the nodes of them all, by time, and from outside; each time with a turn.
  engine::Search search(16);
  engine::Limits limits;
  limits.threads = 4;
  limits.nodes = 200000;
  engine::Result r = search.run(engine::initial_board(), limits);
  EXPECT_TRUE(legal(engine::initial_board(), r.best));
  EXPECT_GE(r.nodes, 200000u);
  EXPECT_LT(r.nodes, 200000u + 4 * 4096u);
  limits.nodes = 0;
  limits.seconds = 0.05;
  r = search.run(engine::initial_board(), limits);
  EXPECT_TRUE(legal(engine::initial_board(), r.best));
  EXPECT_GT(r.depth, 0);
  std::atomic<bool> stop{true};
  limits.seconds = 0;
  r = search.run(engine::initial_board(), limits, &stop);
  EXPECT_TRUE(legal(engine::initial_board(), r.best));
}

}  // namespace
