#include "engine/laser.h"

namespace engine {
namespace {

constexpr uint8_t OPPOSITE[5] = {0, 3, 4, 1, 2};
constexpr uint8_t ANTICLOCKWISE[5] = {0, 4, 1, 2, 3};

bool vertical(uint8_t dir) { return dir == UP || dir == DOWN; }

// The squares beyond each square in each direction, to the edge of the board. Up (row - 1)
// and left (column - 1) lower the square's number, right and down raise it.
struct Rays {
  uint64_t beyond[64][5] = {};
  Rays() {
    constexpr int STEP_X[5] = {0, 0, 1, 0, -1};
    constexpr int STEP_Y[5] = {0, -1, 0, 1, 0};
    for (int s = 0; s < 64; ++s)
      for (int d = 1; d <= 4; ++d)
        for (int x = column(s) + STEP_X[d], y = row(s) + STEP_Y[d]; x >= 0 && x < 8 && y >= 0 && y < 8;
             x += STEP_X[d], y += STEP_Y[d])
          beyond[s][d] |= bit(square(x, y));
  }
};
const Rays RAYS;

// The first square of `squares` (a part of a ray) seen from the ray's start.
int nearest(uint64_t squares, uint8_t dir) {
  return dir == RIGHT || dir == DOWN ? __builtin_ctzll(squares) : 63 - __builtin_clzll(squares);
}

struct Beam {
  int8_t s;
  uint8_t dir;
};

// The tracing works on the board's squares as they are during the shot: a destroyed
// piece's square is emptied before the next beam runs. A beam goes from piece to piece:
// the empty squares between cannot turn it.
Shot trace(const Board& board, int king) {
  Shot shot;
  if (king < 0) return shot;
  const uint8_t* kind = board.kind;
  const uint8_t* rotation = board.rotation;
  uint64_t occupied = board.pieces[1] | board.pieces[2];  // less what is destroyed so far
  uint8_t times[64] = {};
  Beam beams[MAX_BEAMS];
  int count = 1;
  bool full = false;
  beams[0] = {int8_t(king), rotation[king]};

  for (int b = 0; b < count; ++b) {
    Beam& beam = beams[b];
    if (beam.dir < 1 || beam.dir > 4) continue;  // a split that was stopped: no direction
    int points = 1;
    uint8_t entered = 0;  // the direction the beam entered its square in; 0 before its first step
    bool destroyed = false;
    for (;;) {
      if (entered != beam.dir) {  // a new straight run begins
        if (points == MAX_BEAM_POINTS) break;
        ++points;
      }
      const uint64_t ray = RAYS.beyond[beam.s][beam.dir];
      const uint64_t ahead = ray & occupied;
      if (!ahead) {  // off the board
        shot.reached |= ray;
        break;
      }
      const int s = nearest(ahead, beam.dir);
      shot.reached |= ray & ~RAYS.beyond[s][beam.dir];
      beam.s = int8_t(s);
      entered = beam.dir;
      const uint8_t piece = kind[s];
      if (piece == QUEEN) continue;
      if (piece == KING) {
        destroyed = true;
        break;
      }
      const uint8_t facing = rotation[s];
      if (facing < 1 || facing > 4) continue;  // a facing outside 1..4 lets the beam pass
      bool quit = false;
      switch (piece) {
        case PAWN:
          if (facing == OPPOSITE[entered])
            beam.dir = OPPOSITE[entered];
          else
            destroyed = true;
          break;
        case ROOK: {
          const uint8_t side_in = OPPOSITE[entered];
          if (side_in == facing)
            beam.dir = ANTICLOCKWISE[facing];
          else if (side_in == ANTICLOCKWISE[facing])
            beam.dir = facing;
          else
            destroyed = true;
          break;
        }
        case KNIGHT:
          if ((facing == 1 && vertical(entered)) || (facing == 2 && !vertical(entered))) destroyed = true;
          break;
        case BISHOP: {
          if (facing == entered) {
            destroyed = true;
            break;
          }
          int added = -1;
          if (!full) {
            added = count++;
            beams[added] = {int8_t(s), 0};
          }
          if (times[s] >= 2)
            quit = true;
          else
            ++times[s];
          if (count == MAX_BEAMS) full = true;
          if (quit) break;
          if (facing != OPPOSITE[entered]) {  // sideways: the beam goes on, a new one leaves
            if (added >= 0) beams[added].dir = facing;
          } else if (vertical(entered)) {
            beam.dir = LEFT;
            if (added >= 0) beams[added].dir = RIGHT;
          } else {
            beam.dir = UP;
            if (added >= 0) beams[added].dir = DOWN;
          }
          break;
        }
        default: break;
      }
      if (destroyed || quit) break;
    }
    if (destroyed) {
      shot.destroyed |= bit(beam.s);
      occupied &= ~bit(beam.s);
    }
  }
  shot.beams = count;
  return shot;
}

}  // namespace

Shot trace_shot(const Board& b, uint8_t player) {
  return trace(b, b.firing_king(player));
}

Shot fire(Board& b, uint8_t player) {
  const Shot shot = trace_shot(b, player);
  for (uint64_t d = shot.destroyed; d; d &= d - 1) b.clear(__builtin_ctzll(d));
  return shot;
}

}  // namespace engine
