#include "tools/match/baseline/evaluate.h"

#include <algorithm>

#include "engine/laser.h"

namespace baseline {
namespace {

constexpr int KING_IN_SIGHT = 900;  // the other's laser takes the king at its next turn
constexpr int THREAT_SHARE = 2;     // a threat counts 1/2 of what it would destroy
constexpr int REACH = 3;            // a square a laser crosses
constexpr int COVER = 12;           // a piece of one's own next to one's king
constexpr int APPROACH = 6;         // each square the nearest beam is closer to the other king

// The squares next to each square.
struct Neighbours {
  uint64_t of[64];
  Neighbours() {
    for (int s = 0; s < 64; ++s) {
      of[s] = 0;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          const int x = column(s) + dx, y = row(s) + dy;
          if ((dx || dy) && x >= 0 && x < 8 && y >= 0 && y < 8) of[s] |= bit(square(x, y));
        }
    }
  }
};
const Neighbours NEIGHBOURS;

// The squares at each distance (the king's steps) from each square.
struct Rings {
  uint64_t at[64][8] = {};
  Rings() {
    for (int s = 0; s < 64; ++s)
      for (int t = 0; t < 64; ++t) {
        const int dx = column(s) - column(t), dy = row(s) - row(t);
        const int d = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
        at[s][d] |= bit(t);
      }
  }
};
const Rings RINGS;

// How close `reached` comes to the other's king: 7 on its square's neighbours, 0 at the
// far side of the board or with no king.
int closeness(uint64_t reached, uint64_t kings) {
  if (!kings || !reached) return 0;
  const int king = __builtin_ctzll(kings);
  for (int d = 1; d < 8; ++d)
    if (reached & RINGS.at[king][d]) return 8 - d;
  return 0;
}

uint64_t around(uint64_t kings) {
  uint64_t out = 0;
  for (; kings; kings &= kings - 1) out |= NEIGHBOURS.of[__builtin_ctzll(kings)];
  return out;
}

// What `player`'s shot from where its king stands would do for it.
int laser_prospect(const Board& b, uint8_t player) {
  const Shot shot = trace_shot(b, player);
  const uint8_t other = opponent(player);
  int gain = value_of(b, shot.destroyed, other) - value_of(b, shot.destroyed, player);
  if (shot.destroyed & b.kings[other]) gain += KING_IN_SIGHT;
  if (shot.destroyed & b.kings[player]) gain -= KING_IN_SIGHT;
  return gain / THREAT_SHARE + REACH * __builtin_popcountll(shot.reached) +
         APPROACH * closeness(shot.reached, b.kings[other]);
}

}  // namespace

int value_of(const Board& b, uint64_t squares, uint8_t player) {
  int total = 0;
  for (uint64_t s = squares & b.pieces[player]; s; s &= s - 1) total += VALUE[b.kind[__builtin_ctzll(s)]];
  return total;
}

int evaluate(const Board& b) {
  const uint8_t me = b.side, other = opponent(b.side);
  int score = value_of(b, ~uint64_t(0), me) - value_of(b, ~uint64_t(0), other);
  score += laser_prospect(b, me) - laser_prospect(b, other);
  score += COVER * (__builtin_popcountll(around(b.kings[me]) & b.pieces[me]) -
                    __builtin_popcountll(around(b.kings[other]) & b.pieces[other]));
  return score;
}

}  // namespace baseline
