/*
 * Turns a received frame into an engine turn, accepted only if the engine generates that turn for
 * the position, and hashes positions so that two sides can compare their boards.
 */
#include "net/check.h"

namespace net {

bool check_turn(const engine::Board& b, const TurnFrame& t, engine::Turn& out, std::string& why) {
  out = engine::Turn{};
  out.type = t.kind;
  out.from = t.from;
  out.to = t.to;
  out.facing = t.facing;
  out.fire = t.fire;
  if (b.over()) {
    why = "a turn after the end of the game";
    return false;
  }
  if (t.kind == engine::Turn::SHOT || t.kind == engine::Turn::PASS) {
    if (t.from || t.to || t.facing || t.fire) {
      why = "a shot or a pass that carries a piece";
      return false;
    }
  }
  engine::TurnList quiet;
  engine::generate_quiet(b, quiet);
  // The comparison ignores the shot: a move that ends by firing matches its quiet twin in the
  // list, while `out` keeps the fire flag.
  engine::Turn plain = out;
  plain.fire = false;
  for (int i = 0; i < quiet.size; ++i)
    if (quiet.turn[i] == plain) return true;
  why = "a turn that the rules do not allow";
  return false;
}

uint64_t position_hash(const engine::Board& b) {
  uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a
  // FNV-1a depends on order, so both sides must mix the same bytes in the same sequence for equal
  // boards to hash alike.
  auto mix = [&h](uint8_t v) { h = (h ^ v) * 0x100000001B3ull; };
  for (int s = 0; s < 64; ++s) {
    mix(b.owner[s]);
    mix(b.kind[s]);
    mix(b.rotation[s]);
  }
  mix(b.side);
  return h;
}

TurnFrame frame_of(const engine::Turn& t) {
  TurnFrame f;
  f.kind = t.type;
  f.from = t.from;
  f.to = t.to;
  f.facing = t.facing;
  f.fire = t.fire;
  return f;
}

}  // namespace net
