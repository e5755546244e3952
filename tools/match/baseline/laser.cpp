#include "tools/match/baseline/laser.h"

namespace baseline {
namespace {

constexpr int STEP_X[5] = {0, 0, 1, 0, -1};
constexpr int STEP_Y[5] = {0, -1, 0, 1, 0};
constexpr uint8_t OPPOSITE[5] = {0, 3, 4, 1, 2};
constexpr uint8_t ANTICLOCKWISE[5] = {0, 4, 1, 2, 3};

bool vertical(uint8_t dir) { return dir == UP || dir == DOWN; }

struct Beam {
  int8_t x, y;
  uint8_t dir;
};

// The tracing works on the board's squares as they are during the shot: a destroyed
// piece's square is emptied before the next beam runs.
Shot trace(const uint8_t* kind, const uint8_t* rotation, int king) {
  Shot shot;
  if (king < 0) return shot;
  uint64_t cleared = 0;  // destroyed so far: empty for later beams
  uint8_t times[64] = {};
  Beam beams[MAX_BEAMS];
  int count = 1;
  bool full = false;
  beams[0] = {int8_t(column(king)), int8_t(row(king)), rotation[king]};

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
      beam.x = int8_t(beam.x + STEP_X[beam.dir]);
      beam.y = int8_t(beam.y + STEP_Y[beam.dir]);
      if (beam.x < 0 || beam.x > 7 || beam.y < 0 || beam.y > 7) break;
      const int s = square(beam.x, beam.y);
      shot.reached |= bit(s);
      entered = beam.dir;
      const uint8_t piece = (cleared & bit(s)) ? uint8_t(EMPTY) : kind[s];
      if (piece == EMPTY || piece == QUEEN) continue;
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
            beams[added] = {beam.x, beam.y, 0};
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
      const int s = square(beam.x, beam.y);
      shot.destroyed |= bit(s);
      cleared |= bit(s);
    }
  }
  shot.beams = count;
  return shot;
}

}  // namespace

Shot trace_shot(const Board& b, uint8_t player) {
  return trace(b.kind, b.rotation, b.firing_king(player));
}

Shot fire(Board& b, uint8_t player) {
  const Shot shot = trace_shot(b, player);
  for (uint64_t d = shot.destroyed; d; d &= d - 1) b.clear(__builtin_ctzll(d));
  return shot;
}

}  // namespace baseline
