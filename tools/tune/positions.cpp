/*
 * Tells whether a position is quiet and stores positions as lines of text that can be read back
 * into boards. Writing does not test for quietness, so the caller filters first. Writer and reader
 * share one packing of a square into a byte and must change together.
 */
#include "tools/tune/positions.h"

#include <cstdlib>

#include "engine/laser.h"
#include "engine/turns.h"

namespace tune {

bool quiet(const engine::Board& b) {
  const uint8_t me = b.side, other = engine::opponent(me);
  if (engine::trace_shot(b, me).destroyed) return false;
  for (uint64_t p = b.pieces[me]; p; p &= p - 1) {
    const int from = __builtin_ctzll(p);
    for (uint64_t d = engine::destinations(b, from); d; d &= d - 1) {
      const int to = __builtin_ctzll(d);
      if (b.owner[to] == other) return false;
      // A jump can take the piece passed over, which the landing square does not show.
      if (b.kind[from] == engine::PAWN && engine::jumped_square(b, from, to) >= 0) return false;
    }
  }
  return !engine::wins_at_once(b);
}

void write_position(std::FILE* out, const Position& p) {
  // Owner 2, kind 1 and rotation 3 give 128 + 8 + 3 = 139, written 8b.
  for (int s = 0; s < 64; ++s)
    std::fprintf(out, "%02x", p.board.owner[s] * 64 + p.board.kind[s] * 8 + (p.board.rotation[s] & 7));
  std::fprintf(out, " %d %.1f\n", p.board.side, p.result);
}

bool read_positions(const std::string& path, std::vector<Position>& out) {
  std::FILE* in = std::fopen(path.c_str(), "r");
  if (!in) return false;
  char squares[129];
  int side;
  double result;
  bool good = true;
  while (std::fscanf(in, "%128s %d %lf", squares, &side, &result) == 3) {
    Position p;
    for (int s = 0; s < 64; ++s) {
      const char digits[3] = {squares[2 * s], squares[2 * s + 1], 0};
      const int v = int(std::strtol(digits, nullptr, 16));
      // Kind 0 is an empty square and is skipped; 8b splits back into 2, 1 and 3.
      if (v >> 3 & 7) p.board.put(s, uint8_t(v >> 6), uint8_t(v >> 3 & 7), uint8_t(v & 7));
    }
    if (side != 1 && side != 2) {
      good = false;
      break;
    }
    if (p.board.side != side) p.board.pass_turn();
    p.result = result;
    out.push_back(p);
  }
  // The loop also ends at a malformed line, so only reaching the end of the file counts as
  // success. Positions read before a failure stay in out.
  good = good && std::feof(in);
  std::fclose(in);
  return good;
}

}  // namespace tune
