/*
 * Works out the turns a player has on a board and carries them out. Destinations come from ray and
 * jump masks built once at start-up and cut at the first piece in the way; a second, table-free
 * test answers for a single pair of squares by the same rules, so a rule changed in one must
 * change in the other. The quiet list pairs destinations with reachable facings, and the full list
 * plays each move or turn in place on a copy of the board to see whether a shot after it would
 * destroy something. Playing a turn moves first, then fires, then passes the side to move.
 */
#include "engine/turns.h"

#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace engine {
namespace {

// An empty square is neither player's, whatever its owner byte holds, so the kind is tested first.
bool own(const Board& b, int s, uint8_t player) { return b.kind[s] != EMPTY && b.owner[s] == player; }
bool opponents(const Board& b, int s, uint8_t player) { return b.kind[s] != EMPTY && b.owner[s] != player; }

// The squares strictly between two squares of one line (a column, a row or a diagonal)
// are empty.
bool path_clear(const Board& b, int x, int y, int px, int py) {
  // Steps by the signs of the differences: (0,0) to (3,3) looks at (1,1) and (2,2). The squares
  // must share a line, or the walk misses its target and runs off the board.
  const int dx = px > x ? 1 : px < x ? -1 : 0, dy = py > y ? 1 : py < y ? -1 : 0;
  for (int cx = x + dx, cy = y + dy; cx != px || cy != py; cx += dx, cy += dy)
    if (b.kind[square(cx, cy)] != EMPTY) return false;
  return true;
}

constexpr int KNIGHT_JUMPS[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
// Even indices are columns and rows, odd ones diagonals; the rook and bishop cases in
// `destinations` step by two and rely on this order.
constexpr int NEIGHBOURS[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
bool on_board(int x, int y) { return x >= 0 && x < 8 && y >= 0 && y < 8; }

// The squares a piece can reach from each square: for a knight, a king, and along each of
// the eight lines (to the edge of the board).
struct Reach {
  // No mask holds its own square `s`; a line is empty where the board ends at once.
  uint64_t knight[64] = {}, king[64] = {}, line[64][8] = {};
  Reach() {
    for (int s = 0; s < 64; ++s) {
      const int x = column(s), y = row(s);
      for (auto [dx, dy] : KNIGHT_JUMPS)
        if (on_board(x + dx, y + dy)) knight[s] |= bit(square(x + dx, y + dy));
      for (int d = 0; d < 8; ++d) {
        const int dx = NEIGHBOURS[d][0], dy = NEIGHBOURS[d][1];
        if (on_board(x + dx, y + dy)) king[s] |= bit(square(x + dx, y + dy));
        for (int cx = x + dx, cy = y + dy; on_board(cx, cy); cx += dx, cy += dy) line[s][d] |= bit(square(cx, cy));
      }
    }
  }
};
const Reach REACH;

// Along line `d` of NEIGHBOURS from `s`: the empty squares up to the first piece, and that
// piece's square when it is not `player`'s.
uint64_t slide(const Board& b, int s, int d, uint64_t occupied, uint8_t player) {
  const uint64_t ray = REACH.line[s][d];
  const uint64_t blockers = ray & occupied;
  if (!blockers) return ray;
  // With a positive delta the squares ahead have higher numbers, so the nearest blocker is the
  // lowest set bit; otherwise it is the highest. The return above keeps a zero from the bit
  // counts, which are undefined for it.
  const int delta = NEIGHBOURS[d][0] * 8 + NEIGHBOURS[d][1];  // a square's number: x * 8 + y
  const int first = delta > 0 ? __builtin_ctzll(blockers) : 63 - __builtin_clzll(blockers);
  // Cuts what lies behind the first piece. From square 0 along d = 2 with pieces on 24 and 40, 32
  // to 56 go and 8, 16 and 24 stay; 24 goes too if it is the player's.
  uint64_t out = ray & ~REACH.line[first][d];
  if (b.owner[first] == player) out &= ~bit(first);
  return out;
}

}  // namespace

uint64_t destinations(const Board& b, int s) {
  const uint8_t player = b.owner[s];
  const int x = column(s), y = row(s);
  uint64_t out = 0;
  const uint64_t occupied = b.pieces[1] | b.pieces[2];
  switch (b.kind[s]) {
    case PAWN: {
      // Pawns step both up and down the column, and the double step is open from rows 1 and 6 to
      // either player. The square between need not be empty: `jumped_square` decides whether a
      // piece there is taken.
      const int limit = (y == 1 || y == 6) ? 2 : 1;
      for (int d = 1; d <= limit; ++d)
        for (int cy : {y - d, y + d})
          if (on_board(x, cy) && b.kind[square(x, cy)] == EMPTY) out |= bit(square(x, cy));
      for (int dx : {-1, 1})
        for (int dy : {-1, 1})
          if (on_board(x + dx, y + dy) && opponents(b, square(x + dx, y + dy), player))
            out |= bit(square(x + dx, y + dy));
      break;
    }
    case ROOK:
      for (int d = 0; d < 8; d += 2) out |= slide(b, s, d, occupied, player);
      break;
    case BISHOP:
      for (int d = 1; d < 8; d += 2) out |= slide(b, s, d, occupied, player);
      break;
    case QUEEN:
      for (int d = 0; d < 8; ++d) out |= slide(b, s, d, occupied, player);
      break;
    case KNIGHT: out = REACH.knight[s] & ~b.pieces[player]; break;
    case KING: out = REACH.king[s] & ~b.pieces[player]; break;
    default: break;
  }
  return out;
}

// Facings cycle 1, 2, 3, 4, 1. A 0 moves on to 1 and is never come back to, except by a queen.
uint8_t next_facing(uint8_t kind, uint8_t facing) {
  uint8_t next = uint8_t(facing + 1);
  if (next > 4) next = 1;
  if (kind == KNIGHT && next > 2) next = 1;
  if (kind == QUEEN) next = 0;
  return next;
}

bool legal_destination(const Board& b, int from, int to) {
  if (from == to || b.kind[from] == EMPTY) return false;
  const uint8_t player = b.owner[from];
  const int x = column(from), y = row(from), px = column(to), py = row(to);
  const int dx = std::abs(x - px), dy = std::abs(y - py);
  switch (b.kind[from]) {
    case PAWN: {
      const int limit = (y == 1 || y == 6) ? 2 : 1;
      if (px == x) return dy >= 1 && dy <= limit && b.kind[to] == EMPTY;
      return dx == 1 && dy == 1 && opponents(b, to, player);
    }
    // The alignment test must come before `path_clear`, which only ends for squares on one line.
    case ROOK: return (px == x || py == y) && path_clear(b, x, y, px, py) && !own(b, to, player);
    case BISHOP: return dx == dy && path_clear(b, x, y, px, py) && !own(b, to, player);
    case QUEEN:
      return (px == x || py == y || dx == dy) && path_clear(b, x, y, px, py) && !own(b, to, player);
    case KNIGHT: return ((dx == 2 && dy == 1) || (dx == 1 && dy == 2)) && !own(b, to, player);
    case KING: return dx <= 1 && dy <= 1 && !own(b, to, player);
    default: return false;
  }
}

// Must be asked before the pawn is moved, as it reads the pawn on `from` and needs `to` empty. A
// pawn going from row 1 to row 3 takes an opponent's piece on row 2; its own piece there is jumped
// and stays.
int jumped_square(const Board& b, int from, int to) {
  if (b.kind[from] != PAWN || column(from) != column(to) || std::abs(row(from) - row(to)) != 2) return -1;
  if (b.kind[to] != EMPTY) return -1;
  const int x = column(from), y = row(from);
  const uint8_t player = b.owner[from];
  if (y == 1 && opponents(b, square(x, 2), player)) return square(x, 2);
  if (y == 6 && opponents(b, square(x, 5), player)) return square(x, 5);
  return -1;
}

// Five steps close any cycle, even from 0: a rook at 0 gives bits 0 to 4, one at 2 gives bits 1 to
// 4, a knight at 1 gives bits 1 and 2.
uint8_t reachable_facings(uint8_t kind, uint8_t now) {
  uint8_t mask = uint8_t(1u << (now & 7));
  for (uint8_t f = now, i = 0; i < 5; ++i) {
    f = next_facing(kind, f);
    mask |= uint8_t(1u << (f & 7));
  }
  return mask;
}

// A rook goes from 4 to 2 in two turns (4, 1, 2); a knight at 1 never gets to 3, which gives -1.
int turns_between(uint8_t kind, uint8_t from, uint8_t to) {
  uint8_t f = from;
  for (int n = 0; n <= 5; ++n) {
    if (f == to) return n;
    f = next_facing(kind, f);
  }
  return -1;
}

void generate_quiet(const Board& b, TurnList& out) {
  out.size = 0;
  const uint8_t player = b.side;
  out.add(Turn{Turn::SHOT, 0, 0, 0, false});
  bool can_pass = false;
  for (uint64_t p = b.pieces[player]; p; p &= p - 1) {
    const int s = __builtin_ctzll(p);
    const uint8_t kind = b.kind[s], now = b.rotation[s];
    const uint8_t facings = reachable_facings(kind, now);
    // A pass needs a piece that can turn back to its present facing. One at 0 cannot, since its
    // cycle never returns there. However many pieces can, one pass is listed.
    if (kind != QUEEN && turns_between(kind, next_facing(kind, now), now) >= 0) can_pass = true;
    if (kind != QUEEN)
      for (uint8_t f = 0; f < 8; ++f)
        if (f != now && (facings >> f & 1)) out.add(Turn{Turn::ROTATE, uint8_t(s), uint8_t(s), f, false});
    for (uint64_t d = destinations(b, s); d; d &= d - 1) {
      const int t = __builtin_ctzll(d);
      if (kind == QUEEN) {
        // A queen gets one turn per target, carrying the facing byte already stored for that
        // square, which `make_quiet` then writes.
        out.add(Turn{Turn::MOVE, uint8_t(s), uint8_t(t), b.rotation[t], false});
        continue;
      }
      // The present facing counts here, unlike for turns in place: a rook at 2 gets four turns per
      // target.
      for (uint8_t f = 0; f < 8; ++f)
        if (facings >> f & 1) out.add(Turn{Turn::MOVE, uint8_t(s), uint8_t(t), f, false});
    }
  }
  if (can_pass) out.add(Turn{Turn::PASS, 0, 0, 0, false});
}

bool wins_at_once(const Board& b) {
  TurnList turns;
  generate_all(b, turns);
  for (int i = 0; i < turns.size; ++i) {
    Board after = b;
    make(after, turns.turn[i]);
    // `b.side` is still the player who moved, as only the copy has passed the turn.
    if (!after.kings[opponent(b.side)] && after.kings[b.side]) return true;
  }
  return false;
}

void generate_all(const Board& b, TurnList& out) {
  TurnList quiet;
  generate_quiet(b, quiet);
  out.size = 0;
  for (int i = 0; i < quiet.size; ++i) {
    const Turn& t = quiet.turn[i];
    out.add(t);
    if (t.type != Turn::MOVE && t.type != Turn::ROTATE) continue;
    Board after = b;
    make_quiet(after, t);
    // The beam is traced after the move because the move itself can open, block or redirect it.
    // `make_quiet` leaves the side alone, so `b.side` is the shooter.
    if (trace_shot(after, b.side).destroyed) {
      Turn fired = t;
      fired.fire = true;
      out.add(fired);
    }
  }
}

void make_quiet(Board& b, const Turn& t) {
  if (t.type == Turn::ROTATE) {
    b.set_rotation(t.from, t.facing);
  } else if (t.type == Turn::MOVE) {
    // Found before the board changes: once the pawn stands on `to`, that square is no longer empty
    // and the answer would be -1.
    const int jumped = jumped_square(b, t.from, t.to);
    const uint8_t player = b.owner[t.from], kind = b.kind[t.from];
    if (jumped >= 0) b.clear(jumped);
    b.put(t.to, player, kind, t.facing);
    // Cleared last, so `from` and `to` must differ or the moved piece would vanish.
    b.clear(t.from);
  }
}

Shot make(Board& b, const Turn& t) {
  // Kept from before the turn passes; the shot is the mover's and is fired on the board after the
  // move. Without a shot, a default `Shot` is returned.
  const uint8_t player = b.side;
  make_quiet(b, t);
  Shot shot;
  if (t.type == Turn::SHOT || t.fire) shot = fire(b, player);
  b.pass_turn();
  return shot;
}

std::string describe(const Turn& t) {
  static const char* const FACING[] = {"0", "up", "right", "down", "left", "5", "6", "7"};
  // Rows are printed from 0, so a pawn's move from column 4, row 1 to row 3 with facing 3 and a
  // shot reads "move e1-e3 down fire".
  auto name = [](int s) { return std::string(1, char('a' + column(s))) + char('0' + row(s)); };
  std::string text;
  switch (t.type) {
    case Turn::SHOT: return "shot";
    case Turn::PASS: return "pass";
    case Turn::ROTATE: text = "turn " + name(t.from) + " " + FACING[t.facing & 7]; break;
    case Turn::MOVE: text = "move " + name(t.from) + "-" + name(t.to) + " " + FACING[t.facing & 7]; break;
  }
  return t.fire ? text + " fire" : text;
}

}  // namespace engine
