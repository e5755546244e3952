// The computer's evaluation: a position and its mirror image with the colours swapped are
// judged alike; a king in the other's beam is judged lost; each term that should lead a
// quiet position toward a win points that way on a small board; and the evaluation is the
// sum of its terms times the weights, which the tuning relies on.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "../common/board_rows.h"
#include "engine/board.h"
#include "engine/evaluate.h"
#include "engine/laser.h"
#include "engine/weights.h"
#include "../common/random_game.h"

namespace {

// Upside down: a facing up faces down. A rook's two mirror sides are its facing and the
// side anticlockwise of it, so upside down it takes the facing that has those sides flipped.
uint8_t flipped_facing(uint8_t kind, uint8_t f) {
  if (f < 1 || f > 4 || kind == engine::QUEEN || kind == engine::KNIGHT) return f;
  if (kind == engine::ROOK) {
    constexpr uint8_t ROOK[5] = {0, engine::LEFT, engine::DOWN, engine::RIGHT, engine::UP};
    return ROOK[f];
  }
  return f == engine::UP ? uint8_t(engine::DOWN) : f == engine::DOWN ? uint8_t(engine::UP) : f;
}

uint64_t flipped_squares(uint64_t squares) {
  uint64_t out = 0;
  for (; squares; squares &= squares - 1) {
    const int s = __builtin_ctzll(squares);
    out |= engine::bit(engine::square(engine::column(s), 7 - engine::row(s)));
  }
  return out;
}

// The board upside down with the colours swapped and the other player to move: the same
// position seen from the other seat.
engine::Board mirrored(const engine::Board& b) {
  engine::Board m;
  for (int s = 0; s < 64; ++s)
    if (b.kind[s])
      m.put(engine::square(engine::column(s), 7 - engine::row(s)), engine::opponent(b.owner[s]), b.kind[s],
            flipped_facing(b.kind[s], b.rotation[s]));
  if (m.side != engine::opponent(b.side)) m.pass_turn();
  return m;
}

TEST(EngineEvaluate, AMirroredPositionWithTheColoursSwappedIsJudgedAlike) {
  std::mt19937 random(23);
  int compared = 0;
  for (int i = 0; i < 5000 && compared < 300; ++i) {
    const engine::Board b = random_game(random, 4 + int(random() % 40));
    if (b.over()) continue;
    const engine::Board m = mirrored(b);
    // The beams' order at a split is not symmetric: where that changes a shot, the two
    // positions are not the same game and are left out.
    bool same_shots = true;
    for (uint8_t p = 1; p <= 2; ++p) {
      const engine::Shot s = engine::trace_shot(b, p), t = engine::trace_shot(m, engine::opponent(p));
      same_shots &= flipped_squares(s.destroyed) == t.destroyed && flipped_squares(s.reached) == t.reached;
    }
    if (!same_shots) continue;
    ++compared;
    ASSERT_EQ(engine::evaluate(b), engine::evaluate(m)) << "position " << i;
  }
  EXPECT_EQ(compared, 300);
}

TEST(EngineEvaluate, AKingInTheOthersBeamIsJudgedLost) {
  // Player 1's king shoots down its column into player 2's king; player 2 is to move.
  const char* const threatened[8] = {
      ".. .. .. .. K3 .. .. ..", "P3 P3 .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      "p1 p1 .. .. .. .. .. ..", ".. .. .. .. k4 .. .. .."};
  // The same with player 1's king facing away.
  const char* const safe[8] = {
      ".. .. .. .. K4 .. .. ..", "P3 P3 .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      "p1 p1 .. .. .. .. .. ..", ".. .. .. .. k4 .. .. .."};
  const int in_beam = engine::evaluate(board_of(threatened, 2));
  EXPECT_LT(in_beam, -2 * engine::VALUE[engine::PAWN]);
  EXPECT_GT(engine::evaluate(board_of(safe, 2)) - in_beam, 2 * engine::VALUE[engine::PAWN]);
  // And for the player whose shot takes the king, a won position.
  EXPECT_GT(engine::evaluate(board_of(threatened, 1)), 2 * engine::VALUE[engine::PAWN]);
}

// Two positions that differ in one thing: the first is closer to a win for player 1, by
// more than `margin`.
struct Progress {
  const char* what;
  uint8_t side;
  int margin;
  const char* better[8];
  const char* worse[8];
};

const Progress PROGRESS[] = {
    {"a rook come near the other king", 1, 0,
     {".. .. .. .. K4 .. .. ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. R1 ..",
      ".. .. .. .. p1 .. .. ..", ".. .. .. .. k4 .. .. .."},
     {".. .. .. .. K4 .. .. ..", ".. .. .. .. .. .. .. R1", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. p1 .. .. ..", ".. .. .. .. k4 .. .. .."}},
    {"a rook first in line from the other king, a mirror to turn a beam onto it", 1, 0,
     {".. .. .. .. K4 .. .. ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. p1 .. .. ..", ".. .. .. .. k4 .. R2 .."},
     {".. .. .. .. K4 .. .. ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. p1 .. R2 ..", ".. .. .. .. k4 .. .. .."}},
    {"the beam passing close to the other king", 1, 0,
     {".. .. .. .. .. .. K3 ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. p1 .. .. ..", ".. .. .. p1 k3 p1 .. .."},
     {".. .. .. .. .. .. K2 ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. p1 .. .. ..", ".. .. .. p1 k3 p1 .. .."}},
    // The beam runs down onto the rook, which sends it right, off the board; turned
    // once it would send it left into the king. Player 2 to move has that to parry: a
    // threat worth more than a pawn.
    {"the other's king one turn of a rook from the beam", 2, 100,
     {".. .. .. .. .. .. K3 ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. p1 .. .. ..", ".. .. .. .. k4 .. R2 .."},
     {".. .. .. .. .. .. K2 ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..", ".. .. .. .. .. .. .. ..",
      ".. .. .. .. p1 .. .. ..", ".. .. .. .. k4 .. R2 .."}},
};

TEST(EngineEvaluate, ProgressTowardTheOtherKingIsJudgedBetter) {
  for (const Progress& p : PROGRESS) {
    const engine::Board better = board_of(p.better, p.side), worse = board_of(p.worse, p.side);
    ASSERT_FALSE(engine::trace_shot(better, 1).destroys_king(better)) << p.what;
    ASSERT_FALSE(engine::trace_shot(better, 2).destroys_king(better)) << p.what;
    const int sign = p.side == 1 ? 1 : -1;  // the judgement is the mover's
    EXPECT_GT(sign * (engine::evaluate(better) - engine::evaluate(worse)), p.margin) << p.what;
  }
}

TEST(EngineEvaluate, IsTheSumOfItsTermsTimesTheWeights) {
  std::mt19937 random(5);
  engine::Weights doubled = engine::WEIGHTS;
  for (int& w : doubled.w) w *= 2;
  for (int i = 0; i < 50; ++i) {
    const engine::Board b = random_game(random, int(random() % 50));
    int terms[engine::TERMS];
    engine::evaluation_terms(b, terms);
    int sum = 0;
    for (int t = 0; t < engine::TERMS; ++t) sum += engine::WEIGHTS.w[t] * terms[t];
    ASSERT_EQ(engine::evaluate(b), sum);
    engine::use_weights(&doubled);
    const int with_doubled = engine::evaluate(b);
    engine::use_weights(nullptr);
    ASSERT_EQ(with_doubled, 2 * sum);
    ASSERT_EQ(engine::evaluate(b), sum);
  }
}

}  // namespace
