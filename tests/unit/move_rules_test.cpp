// Where each kind may go, on many random boards with pieces of both players in the way:
// every kind, for either player, from every square, to every other square. The expected
// answer is worked out here a different way from the game's tests: by walking outward
// from the piece, square by square, as a player would trace the moves on the board.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "lasgraph/state.h"
#include "lumjoust/moverules.h"

namespace {

using Square = std::pair<int, int>;

bool on_board(int x, int y) { return x >= 0 && x <= 7 && y >= 0 && y <= 7; }

// What stands on a square, seen by the moving player.
enum class Seen { EMPTY, MINE, THEIRS };

Seen seen(const DATATYPE& b, int x, int y, uint8_t mover) {
  if (b[x][y].PIECE == 0) return Seen::EMPTY;
  return b[x][y].PLAYER == mover ? Seen::MINE : Seen::THEIRS;
}

// Sliding: along each direction until the first piece, which may be taken if it is the
// opponent's.
void slide(const DATATYPE& b, int x, int y, uint8_t mover, int dx, int dy,
           std::set<Square>& out) {
  for (int cx = x + dx, cy = y + dy; on_board(cx, cy); cx += dx, cy += dy) {
    const Seen s = seen(b, cx, cy, mover);
    if (s != Seen::MINE) out.insert({cx, cy});
    if (s != Seen::EMPTY) return;
  }
}

// Single steps by a list of offsets onto anything but an own piece.
void steps(const DATATYPE& b, int x, int y, uint8_t mover, const int (*offsets)[2], int n,
           std::set<Square>& out) {
  for (int i = 0; i < n; ++i) {
    const int cx = x + offsets[i][0], cy = y + offsets[i][1];
    if (on_board(cx, cy) && seen(b, cx, cy, mover) != Seen::MINE) out.insert({cx, cy});
  }
}

const int ORTHOGONAL[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
const int DIAGONAL[4][2] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
const int KNIGHT[8][2] = {{1, -2}, {2, -1}, {2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}, {-1, -2}};
const int AROUND[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// Every square the piece on (x, y) may move to.
std::set<Square> reachable(const DATATYPE& b, int x, int y, uint8_t mover) {
  std::set<Square> out;
  switch (b[x][y].PIECE) {
    case 1: {  // pawn: up or down the column onto empty squares, two from rows 1 and 6
      const int reach = (y == 1 || y == 6) ? 2 : 1;
      for (int dir : {-1, 1})
        for (int n = 1; n <= reach; ++n)
          if (on_board(x, y + dir * n) && seen(b, x, y + dir * n, mover) == Seen::EMPTY)
            out.insert({x, y + dir * n});
      for (const auto& d : DIAGONAL)  // takes one square diagonally, any of the four
        if (on_board(x + d[0], y + d[1]) && seen(b, x + d[0], y + d[1], mover) == Seen::THEIRS)
          out.insert({x + d[0], y + d[1]});
      break;
    }
    case 2:
      for (const auto& d : ORTHOGONAL) slide(b, x, y, mover, d[0], d[1], out);
      break;
    case 3: steps(b, x, y, mover, KNIGHT, 8, out); break;
    case 4:
      for (const auto& d : DIAGONAL) slide(b, x, y, mover, d[0], d[1], out);
      break;
    case 5:
      for (const auto& d : ORTHOGONAL) slide(b, x, y, mover, d[0], d[1], out);
      for (const auto& d : DIAGONAL) slide(b, x, y, mover, d[0], d[1], out);
      break;
    case 6: steps(b, x, y, mover, AROUND, 8, out); break;
    default: break;
  }
  return out;
}

// The pawn's jump: from row 1 down over an opponent on row 2 onto an empty row 3, or from
// row 6 up over an opponent on row 5 onto an empty row 4.
bool jumps(const DATATYPE& b, int x, int y, int px, int py, uint8_t mover) {
  if (px != x) return false;
  if (y == 1 && py == 3)
    return seen(b, x, 2, mover) == Seen::THEIRS && seen(b, x, 3, mover) == Seen::EMPTY;
  if (y == 6 && py == 4)
    return seen(b, x, 5, mover) == Seen::THEIRS && seen(b, x, 4, mover) == Seen::EMPTY;
  return false;
}

DATATYPE random_board(std::mt19937& rng, int pieces) {
  DATATYPE b{};
  std::uniform_int_distribution<int> square(0, 7), kind(1, 6), owner(1, 2), facing(1, 4);
  for (int i = 0; i < pieces; ++i) {
    const int x = square(rng), y = square(rng);
    const uint8_t k = uint8_t(kind(rng));
    b[x][y] = {uint8_t(owner(rng)), k, uint8_t(k == 5 ? 0 : facing(rng))};
  }
  return b;
}

TEST(MoveRules, EveryKindFromEverySquareOnRandomBoardsWithBlockers) {
  std::mt19937 rng(19);
  int legal = 0, illegal = 0, jumps_seen = 0;
  for (int board = 0; board < 150; ++board) {
    // From nearly empty boards to crowded ones.
    const DATATYPE base = random_board(rng, 2 + board % 40);
    for (int x = 0; x <= 7; ++x) {
      for (int y = 0; y <= 7; ++y) {
        for (uint8_t mover = 1; mover <= 2; ++mover) {
          for (uint8_t kind = 1; kind <= 6; ++kind) {
            DATATYPE b = base;
            b[x][y] = {mover, kind, uint8_t(kind == 5 ? 0 : 1)};
            const std::set<Square> want = reachable(b, x, y, mover);
            for (int px = 0; px <= 7; ++px) {
              for (int py = 0; py <= 7; ++py) {
                if (px == x && py == y) continue;
                const bool expected = want.count({px, py}) != 0;
                const bool got = LEGALMOVE(b, int16_t(x), int16_t(y), int16_t(px),
                                           int16_t(py), mover);
                ASSERT_EQ(got, expected)
                    << "board " << board << ": kind " << int(kind) << " of player "
                    << int(mover) << " from " << x << "," << y << " to " << px << "," << py;
                (got ? legal : illegal)++;
                if (kind == 1) {
                  const bool jump = jumps(b, x, y, px, py, mover);
                  ASSERT_EQ(PAWNJUMP(b, int16_t(x), int16_t(y), int16_t(px), int16_t(py),
                                     mover),
                            jump)
                      << "board " << board << ": pawn of player " << int(mover) << " from "
                      << x << "," << y << " to " << px << "," << py;
                  if (jump) {
                    ++jumps_seen;
                    EXPECT_TRUE(got) << "a jump is a legal double step";
                    EXPECT_EQ(JUMPEDROW(int16_t(y)), y == 1 ? 2 : 5);
                  }
                }
              }
            }
          }
        }
      }
    }
  }
  // The boards gave both answers plenty of times, and jumps happened.
  EXPECT_GT(legal, 100000);
  EXPECT_GT(illegal, 1000000);
  EXPECT_GT(jumps_seen, 50);
}

// The positions named in the rules, one by one.
struct Named {
  const char* name;
  std::vector<std::pair<Square, CELLTYPE>> pieces;  // the mover's piece first
  Square to;
  bool legal, jump;
};

constexpr CELLTYPE P1(uint8_t kind, uint8_t facing = 1) { return {1, kind, facing}; }
constexpr CELLTYPE P2(uint8_t kind, uint8_t facing = 1) { return {2, kind, facing}; }

const Named NAMED[] = {
    {"pawn one step forward", {{{3, 1}, P1(1, 3)}}, {3, 2}, true, false},
    {"pawn two steps from row 1", {{{3, 1}, P1(1, 3)}}, {3, 3}, true, false},
    {"pawn steps back onto row 0", {{{3, 1}, P1(1, 3)}}, {3, 0}, true, false},
    {"pawn three steps", {{{3, 1}, P1(1, 3)}}, {3, 4}, false, false},
    {"pawn on row 2: one step back", {{{3, 2}, P1(1, 3)}}, {3, 1}, true, false},
    {"pawn on row 2: two steps", {{{3, 2}, P1(1, 3)}}, {3, 4}, false, false},
    {"pawn on row 2: two steps back", {{{3, 2}, P1(1, 3)}}, {3, 0}, false, false},
    {"pawn of player 2 two steps back from row 6", {{{3, 6}, P2(1)}}, {3, 4}, true, false},
    {"pawn over an own piece", {{{3, 1}, P1(1, 3)}, {{3, 2}, P1(3)}}, {3, 3}, true, false},
    {"pawn jumps an opponent", {{{3, 1}, P1(1, 3)}, {{3, 2}, P2(3)}}, {3, 3}, true, true},
    {"pawn of player 2 jumps", {{{5, 6}, P2(1)}, {{5, 5}, P1(6)}}, {5, 4}, true, true},
    {"pawn jump onto a piece", {{{3, 1}, P1(1, 3)}, {{3, 2}, P2(3)}, {{3, 3}, P2(1)}},
     {3, 3}, false, false},
    {"pawn straight onto an opponent", {{{3, 1}, P1(1, 3)}, {{3, 2}, P2(3)}}, {3, 2}, false,
     false},
    {"pawn diagonally onto an empty square", {{{3, 1}, P1(1, 3)}}, {4, 2}, false, false},
    {"pawn takes diagonally backward", {{{3, 3}, P1(1, 3)}, {{2, 2}, P2(2)}}, {2, 2}, true,
     false},
    {"rook through a piece", {{{0, 0}, P1(2, 3)}, {{0, 3}, P2(1)}}, {0, 5}, false, false},
    {"rook takes the first piece", {{{0, 0}, P1(2, 3)}, {{0, 3}, P2(1)}}, {0, 3}, true, false},
    {"rook along the row", {{{0, 4}, P1(2)}}, {7, 4}, true, false},
    {"bishop across an occupied square", {{{2, 0}, P1(4)}, {{3, 1}, P1(1)}}, {4, 2}, false,
     false},
    {"bishop up and left", {{{5, 5}, P1(4)}}, {1, 1}, true, false},
    {"knight over pieces", {{{1, 0}, P1(3)}, {{1, 1}, P1(1)}, {{2, 1}, P1(1)}}, {2, 2}, true,
     false},
    {"knight onto an own piece", {{{1, 0}, P1(3)}, {{2, 2}, P1(1)}}, {2, 2}, false, false},
    {"queen down the empty column takes the queen", {{{3, 7}, P2(5, 0)}, {{3, 0}, P1(5, 0)}},
     {3, 0}, true, false},
    {"queen like a knight", {{{3, 3}, P1(5, 0)}}, {4, 5}, false, false},
    {"king one square diagonally", {{{4, 3}, P1(6, 4)}}, {5, 4}, true, false},
    {"king two squares", {{{4, 3}, P1(6, 4)}}, {4, 5}, false, false},
    {"king onto an own piece", {{{4, 0}, P1(6, 4)}, {{3, 0}, P1(5, 0)}}, {3, 0}, false, false},
};

TEST(MoveRules, ThePositionsNamedInTheRules) {
  for (const Named& n : NAMED) {
    SCOPED_TRACE(n.name);
    DATATYPE b{};
    for (const auto& [sq, cell] : n.pieces) b[sq.first][sq.second] = cell;
    const auto [x, y] = n.pieces.front().first;
    const uint8_t mover = n.pieces.front().second.PLAYER;
    const auto [px, py] = n.to;
    EXPECT_EQ(LEGALMOVE(b, int16_t(x), int16_t(y), int16_t(px), int16_t(py), mover), n.legal);
    EXPECT_EQ(PAWNJUMP(b, int16_t(x), int16_t(y), int16_t(px), int16_t(py), mover), n.jump);
  }
}

TEST(MoveRules, AnEmptySquareHasNoMove) {
  DATATYPE b{};
  EXPECT_FALSE(LEGALMOVE(b, 3, 3, 3, 4, 1));
}

}  // namespace
