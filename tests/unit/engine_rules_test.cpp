// The computer's rules against the game's own. On positions reached by random play, and on
// boards of random pieces in random facings, the engine lets each piece go where the
// game's destination test does (a pawn's jump taking what the game's takes), and each
// player's shot destroys exactly what the game's shot destroys, with as many beams.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/board.h"
#include "engine/laser.h"
#include "engine/turns.h"
#include "lasgraph/state.h"
#include "laser_fixture.h"
#include "lumjoust/beamtable.h"
#include "lumjoust/moverules.h"
#include "lumjoust/tracing.h"

namespace {

void to_game(const engine::Board& b) {
  for (int s = 0; s < 64; ++s)
    PIECEDATA[engine::column(s)][engine::row(s)] = {b.owner[s], b.kind[s], b.rotation[s]};
}

// Positions of random games from the initial one, `count` of them.
std::vector<engine::Board> played_positions(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<engine::Board> out;
  engine::TurnList turns;
  while (int(out.size()) < count) {
    engine::Board b = engine::initial_board();
    const int length = int(random() % 90);
    for (int ply = 0; ply < length && !b.over() && int(out.size()) < count; ++ply) {
      engine::generate_all(b, turns);
      engine::make(b, turns.turn[random() % unsigned(turns.size)]);
      if (!b.over()) out.push_back(b);
    }
  }
  return out;
}

// Boards of random pieces, owners and facings (0 to 4; a queen's too), kings included.
std::vector<engine::Board> random_boards(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<engine::Board> out;
  for (int n = 0; n < count; ++n) {
    engine::Board b;
    const int pieces = 4 + int(random() % 40);
    for (int i = 0; i < pieces; ++i)
      b.put(int(random() % 64), uint8_t(1 + random() % 2), uint8_t(1 + random() % 6), uint8_t(random() % 5));
    for (uint8_t p = 1; p <= 2; ++p) {
      int s = int(random() % 64);
      while (b.kind[s] == engine::KING) s = (s + 1) % 64;  // leave the other king alone
      if (!b.kings[p]) b.put(s, p, engine::KING, uint8_t(1 + random() % 4));
    }
    b.side = uint8_t(1 + n % 2);
    out.push_back(b);
  }
  return out;
}

// A board drawn as rows of squares: kind letter (P R N B Q K) and facing digit, ".." for
// an empty square. Kings belong to player 1, the other pieces to player 2.
engine::Board drawn_board(const char* const rows[8]) {
  engine::Board b;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const char* cell = rows[y] + 3 * x;
      if (cell[0] == '.') continue;
      const uint8_t kind = uint8_t(std::strchr(" PRNBQK", cell[0]) - " PRNBQK");
      b.put(engine::square(x, y), kind == engine::KING ? 1 : 2, kind, uint8_t(cell[1] - '0'));
    }
  return b;
}

// A beam of this shot (split off a bishop, between rooks and pawns) goes round for ever:
// like the game's, it ends where it is once it would need a 50th point.
const char* const LONGEST_BEAM[8] = {
    "P2 .. .. .. .. .. .. ..",
    ".. .. .. R2 .. .. .. ..",
    ".. R3 .. B4 .. .. .. ..",
    "R3 .. B4 .. B4 .. B2 P3",
    ".. .. .. .. .. P3 P3 ..",
    "P2 .. .. B3 .. K3 P4 ..",
    "R2 R2 .. B1 .. R1 .. P2",
    ".. .. .. B4 .. .. .. .."};

class EngineRules : public laser_test::Board {
 protected:
  void expect_same_destinations(const engine::Board& b) {
    to_game(b);
    for (int from = 0; from < 64; ++from) {
      if (b.kind[from] == engine::EMPTY) continue;
      const int16_t x = int16_t(engine::column(from)), y = int16_t(engine::row(from));
      for (int to = 0; to < 64; ++to) {
        if (to == from) continue;
        const int16_t px = int16_t(engine::column(to)), py = int16_t(engine::row(to));
        const uint8_t mover = b.owner[from];
        ASSERT_EQ(engine::legal_destination(b, from, to), LEGALMOVE(PIECEDATA, x, y, px, py, mover))
            << "from " << from << " to " << to;
        const bool jumps = PAWNJUMP(PIECEDATA, x, y, px, py, mover) && b.kind[from] == engine::PAWN;
        ASSERT_EQ(engine::jumped_square(b, from, to),
                  jumps ? engine::square(x, JUMPEDROW(y)) : -1) << "from " << from << " to " << to;
      }
    }
  }
  void expect_same_shots(const engine::Board& b) {
    for (uint8_t player = 1; player <= 2; ++player) {
      SCOPED_TRACE(::testing::Message() << "player " << int(player));
      engine::Board fired = b;
      const engine::Shot shot = engine::fire(fired, player);
      to_game(b);
      CURRENTPLAYER = player;
      GAMEOVER = false;
      BEAMTABLE table;
      ASSERT_EQ(TRACESHOT(table), b.firing_king(player) >= 0);  // no king, no shot
      if (b.firing_king(player) >= 0) {
        ASSERT_EQ(shot.beams, table.LASERS);
      }
      ASSERT_EQ(shot.destroys_king(b), GAMEOVER);
      for (int s = 0; s < 64; ++s) {
        const CELLTYPE& cell = PIECEDATA[engine::column(s)][engine::row(s)];
        ASSERT_EQ(fired.kind[s], cell.PIECE) << "square " << s;
        ASSERT_EQ(fired.owner[s], cell.PLAYER) << "square " << s;
      }
    }
  }
};

TEST_F(EngineRules, DestinationsAreTheGamesOnPlayedAndRandomBoards) {
  for (const engine::Board& b : played_positions(300, 1)) expect_same_destinations(b);
  for (const engine::Board& b : random_boards(300, 2)) expect_same_destinations(b);
}

TEST_F(EngineRules, ShotsDestroyWhatTheGamesDestroy) {
  for (const engine::Board& b : played_positions(400, 3)) expect_same_shots(b);
  for (const engine::Board& b : random_boards(1500, 4)) expect_same_shots(b);
  expect_same_shots(drawn_board(LONGEST_BEAM));
}

TEST(EngineBoard, TheInitialPositionAndItsHash) {
  const engine::Board b = engine::initial_board();
  EXPECT_EQ(__builtin_popcountll(b.pieces[1]), 16);
  EXPECT_EQ(__builtin_popcountll(b.pieces[2]), 16);
  EXPECT_EQ(b.firing_king(1), engine::square(4, 0));
  EXPECT_EQ(b.rotation[engine::square(0, 7)], engine::RIGHT);
  EXPECT_EQ(b.hash, engine::full_hash(b));
  // The hash follows every change a turn makes, a queen's facing byte apart.
  engine::TurnList turns;
  engine::Board c = b;
  std::mt19937 random(5);
  for (int ply = 0; ply < 200 && !c.over(); ++ply) {
    engine::generate_all(c, turns);
    engine::make(c, turns.turn[random() % unsigned(turns.size)]);
    ASSERT_EQ(c.hash, engine::full_hash(c));
  }
}

}  // namespace
