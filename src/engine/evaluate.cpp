#include "engine/evaluate.h"

#include <algorithm>
#include <cstdlib>

#include "engine/laser.h"

namespace engine {
namespace {

thread_local const Weights* active = &WEIGHTS;

// Indexed by owner * 8 + kind: where a piece counts in two words that add up the pieces
// without a branch on the kind. Its count: 6 bits for each kind and owner (player 1's
// pawns lowest); its advance: 8 bits for each owner's mirrors and for its other pieces
// (kings into a lane of their own that is never read).
struct PieceTables {
  uint64_t count_lane[24] = {};
  int advance_shift[24] = {};
  constexpr PieceTables() {
    for (int owner = 1; owner <= 2; ++owner)
      for (int kind = 0; kind < 8; ++kind) {
        const int i = owner * 8 + kind;
        count_lane[i] = kind >= PAWN && kind <= QUEEN ? uint64_t(1) << (6 * (5 * (owner - 1) + kind - 1)) : 0;
        const bool mirror = kind == ROOK || kind == BISHOP;
        advance_shift[i] = kind >= PAWN && kind <= QUEEN ? 8 * (2 * (owner - 1) + mirror) : 32;
      }
  }
};
constexpr PieceTables PIECES;
constexpr const uint64_t* COUNT_LANE = PIECES.count_lane;
constexpr const int* ADVANCE_SHIFT = PIECES.advance_shift;

// Squares by direction (1 up, 2 right, 3 down, 4 left), distances, neighbours: made once.
struct Tables {
  uint64_t ray[64][5] = {};  // the squares from s outwards in a direction, s excluded
  int ray_length[64][5] = {};
  uint8_t distance[64][64];  // the king's steps
  uint64_t ring[64][8] = {}; // the squares at each distance
  uint64_t neighbours[64];
  uint8_t far[64];               // the distances to no king: the farthest
  Tables() {
    std::fill(far, far + 64, uint8_t(7));
    constexpr int DX[5] = {0, 0, 1, 0, -1}, DY[5] = {0, -1, 0, 1, 0};
    for (int s = 0; s < 64; ++s) {
      for (int d = 1; d <= 4; ++d)
        for (int x = column(s) + DX[d], y = row(s) + DY[d]; x >= 0 && x < 8 && y >= 0 && y < 8;
             x += DX[d], y += DY[d])
          ray[s][d] |= bit(square(x, y)), ++ray_length[s][d];
      for (int t = 0; t < 64; ++t) {
        const int dx = std::abs(column(s) - column(t)), dy = std::abs(row(s) - row(t));
        distance[s][t] = uint8_t(std::max(dx, dy));
        ring[s][distance[s][t]] |= bit(t);
      }
      neighbours[s] = ring[s][1];
    }
  }
};
const Tables TABLES;

// The squares of a set that is most often empty: without a count when it is (a count is
// a call where the processor has no instruction for it).
int few(uint64_t squares) { return squares ? __builtin_popcountll(squares) : 0; }

// Up and left run to lower square numbers: the nearest of them is the highest.
int nearest(uint64_t squares, int direction) {
  return direction == UP || direction == LEFT ? 63 - __builtin_clzll(squares) : __builtin_ctzll(squares);
}

// How close `reached` comes to the king on `king`: 7 on its neighbours, 0 at the far side.
int closeness(uint64_t reached, int king) {
  if (king < 0 || !reached) return 0;
  for (int d = 1; d < 8; ++d)
    if (reached & TABLES.ring[king][d]) return 8 - d;
  return 0;
}

// The lines onto a king: the squares a beam could cross on its way straight into it, and
// the first piece in each direction, where a mirror would turn a beam onto it.
struct Lines {
  uint64_t open = 0;
  uint64_t first = 0;
  int open_count = 0;  // the squares of `open`
};

// The lines onto the king on `king`; a beam runs through queens, and through knights
// along their axis. `first` keeps the rooks and bishops only: the pieces that turn a beam.
Lines lines_onto(const Board& b, int king) {
  Lines lines;
  if (king < 0) return lines;
  const uint64_t occupied = b.pieces[1] | b.pieces[2];
  for (int d = 1; d <= 4; ++d) {
    const uint64_t ray = TABLES.ray[king][d];
    uint64_t blockers = ray & occupied;
    int n = -1;
    while (blockers) {
      n = nearest(blockers, d);
      const uint8_t kind = b.kind[n], facing = b.rotation[n];
      const bool vertical = d == UP || d == DOWN;
      const bool passes = kind == QUEEN || (kind == KNIGHT && facing != (vertical ? 1 : 2));
      if (!passes) break;
      blockers &= ~bit(n);
      n = -1;
    }
    if (n < 0) {
      lines.open |= ray;
      lines.open_count += TABLES.ray_length[king][d];
      continue;
    }
    lines.open |= ray & ~(TABLES.ray[n][d] | bit(n));
    lines.open_count += TABLES.distance[king][n] - 1;
    if (b.kind[n] == ROOK || b.kind[n] == BISHOP) lines.first |= bit(n);
  }
  return lines;
}

// A player's shot: what it destroys, where it goes.
void shot_terms(const Board& b, const Shot& shot, uint8_t player, int& gain, int& king_shot, int& self_shot) {
  const uint8_t other = opponent(player);
  gain = (value_of(b, shot.destroyed, other) - value_of(b, shot.destroyed, player)) / 10;
  king_shot = (shot.destroyed & b.kings[other]) != 0;
  self_shot = (shot.destroyed & b.kings[player]) != 0;
}

}  // namespace

int value_of(const Board& b, uint64_t squares, uint8_t player) {
  int total = 0;
  for (uint64_t s = squares & b.pieces[player]; s; s &= s - 1) total += VALUE[b.kind[__builtin_ctzll(s)]];
  return total;
}

void evaluation_terms(const Board& b, int t[TERMS]) {
  std::fill(t, t + TERMS, 0);
  const uint8_t me = b.side, other = opponent(me);
  const int king[3] = {-1, b.firing_king(1), b.firing_king(2)};

  // The pieces: material and advance, counted into lanes of one word without branches
  // on the kind or stores on the way.
  uint64_t counts = 0, advance = 0;
  for (uint8_t owner = 1; owner <= 2; ++owner) {
    const int target = king[opponent(owner)];
    const uint8_t* distance = target >= 0 ? TABLES.distance[target] : TABLES.far;
    const uint64_t* lane = COUNT_LANE + owner * 8;
    const int* shift = ADVANCE_SHIFT + owner * 8;
    for (uint64_t p = b.pieces[owner]; p; p &= p - 1) {
      const int s = __builtin_ctzll(p);
      const uint8_t kind = b.kind[s];
      counts += lane[kind];
      advance += uint64_t(7 - distance[s]) << shift[kind];
    }
  }
  for (int k = PAWN; k <= QUEEN; ++k) {
    const int mine = int(counts >> (6 * (5 * (me - 1) + k - 1)) & 63);
    const int theirs = int(counts >> (6 * (5 * (other - 1) + k - 1)) & 63);
    t[PAWNS + k - PAWN] = mine - theirs;
  }
  auto advance_of = [&](uint8_t player, int mirror) { return int(advance >> (8 * (2 * (player - 1) + mirror)) & 255); };
  t[ADVANCE_MIRRORS] = advance_of(me, 1) - advance_of(other, 1);
  t[ADVANCE_OTHERS] = advance_of(me, 0) - advance_of(other, 0);

  const Shot shots[3] = {Shot{}, trace_shot(b, 1), trace_shot(b, 2)};
  for (uint8_t player = 1; player <= 2; ++player) {
    const uint8_t them = opponent(player);
    const int sign = player == me ? 1 : -1;
    const bool mover = player == me;
    const Shot& shot = shots[player];
    int gain, king_shot, self_shot;
    shot_terms(b, shot, player, gain, king_shot, self_shot);
    t[mover ? SHOT_GAIN_MOVER : SHOT_GAIN_WAITER] += gain;
    t[mover ? KING_SHOT_MOVER : KING_SHOT_WAITER] += king_shot;
    t[SELF_SHOT] += sign * self_shot;
    t[REACH] += sign * __builtin_popcountll(shot.reached);
    t[CLOSENESS] += sign * closeness(shot.reached, king[them]);

    // The lines onto the other's king, and what this player has on them.
    const Lines lines = lines_onto(b, king[them]);
    const uint64_t aimed = lines.first & b.pieces[player];
    t[AIMED] += sign * few(aimed);
    t[EXPOSURE] -= sign * lines.open_count;  // the other's exposure counts for this player
    // A beam that takes the king runs along its line rather than across it.
    if (!king_shot) t[mover ? CROSSING_MOVER : CROSSING_WAITER] += few(shot.reached & lines.open);
    t[mover ? TURN_MOVER : TURN_WAITER] += few(shot.reached & aimed);
    if (king[player] >= 0)
      t[COVER] += sign * __builtin_popcountll(TABLES.neighbours[king[player]] & b.pieces[player]);
  }
  t[TEMPO] = 1;
}

int evaluate(const Board& b) {
  int t[TERMS];
  evaluation_terms(b, t);
  const Weights& w = *active;
  int score = 0;
  for (int i = 0; i < TERMS; ++i) score += w.w[i] * t[i];
  return score;
}

void use_weights(const Weights* weights) { active = weights ? weights : &WEIGHTS; }

}  // namespace engine
