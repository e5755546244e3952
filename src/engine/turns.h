// The turns of the game: a shot alone; a pass (a piece turned full circle in place, which
// the game takes as a turn); a piece turned in place to another facing; a move of a piece
// by the game's rules, ending in a chosen facing. A turn in place or a move may end with a
// shot (Fire) instead of Accept.
#pragma once
#include <cstdint>
#include <string>

#include "engine/board.h"
#include "engine/laser.h"

namespace engine {

struct Turn {
  enum Type : uint8_t { SHOT, PASS, ROTATE, MOVE };
  uint8_t type = SHOT;
  uint8_t from = 0, to = 0;  // squares; ROTATE turns from == to
  uint8_t facing = 0;        // the piece's facing byte when the turn is done (ROTATE, MOVE)
  bool fire = false;         // Fire ends the turn: the shot comes after the move or turn
  // The turn as one number, for quick comparisons.
  uint64_t code() const {
    return uint64_t(type) | uint64_t(from) << 8 | uint64_t(to) << 16 | uint64_t(facing) << 24 | uint64_t(fire) << 32;
  }
  bool operator==(const Turn& o) const { return code() == o.code(); }
  bool operator!=(const Turn& o) const { return !(*this == o); }
};

constexpr int MAX_TURNS = 4096;
struct TurnList {
  Turn turn[MAX_TURNS];
  int size = 0;
  void add(const Turn& t) { turn[size++] = t; }
};

// Whether the game lets the piece on `from` move to `to` (another square) for its owner:
// its kind's rule, the path of a sliding piece, a target that is not its owner's.
bool legal_destination(const Board& b, int from, int to);
// Every square the piece on `s` may move to for its owner, as a bitboard.
uint64_t destinations(const Board& b, int s);
// The square a pawn's double step from `from` to `to` jumps and takes, or -1.
int jumped_square(const Board& b, int from, int to);

// The facings a piece of `kind` can be left in after turning it from `now`, `now` among
// them: a bit for each facing byte 0..7.
uint8_t reachable_facings(uint8_t kind, uint8_t now);
// The facing after one Rotate: clockwise, a knight between 1 and 2, a queen always 0.
uint8_t next_facing(uint8_t kind, uint8_t facing);
// How many quarter turns (Rotate) take a piece of `kind` from facing `from` to `to`, or -1.
int turns_between(uint8_t kind, uint8_t from, uint8_t to);

// Every turn the player to move has, without shots after a move or a turn in place. The
// same turns with Fire follow in `generate_all` only where the shot changes the board.
void generate_quiet(const Board& b, TurnList& out);
// Every turn, the shots after moves and turns in place included where they change the
// board (a shot that destroys nothing leaves the board as the move alone does).
void generate_all(const Board& b, TurnList& out);

// Whether the player to move can take the other's king with one turn, keeping its own.
bool wins_at_once(const Board& b);

// Carries out `t` for b.side and passes the turn; returns the shot if the turn fired.
Shot make(Board& b, const Turn& t);
// The board without the shot: a move or a turn in place of `t` as if ended with Accept.
void make_quiet(Board& b, const Turn& t);

// A readable form: "shot", "pass", "turn e2 right", "move e2-e4 down fire".
std::string describe(const Turn& t);

}  // namespace engine
