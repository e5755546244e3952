#include "seat/keys.h"

#include <algorithm>
#include <cstdlib>

#include "pc/machine/bios/bios_keys.h"

namespace seat {
namespace {

uint16_t grey(uint8_t scan) { return *machine::bios_word(scan, {}, true); }
uint16_t letter(char c) { return *machine::bios_word(machine::key_for_char(c)->scan, {}); }

constexpr uint8_t HOME = 0x47, UP = 0x48, PGUP = 0x49, LEFT = 0x4B, RIGHT = 0x4D, END = 0x4F, DOWN = 0x50,
                  PGDN = 0x51;

// The cursor from `from` to (x, y): diagonal steps first, then straight ones.
void walk(std::vector<uint16_t>& keys, Cursor& from, int x, int y) {
  while (from.x != x || from.y != y) {
    const int dx = x > from.x ? 1 : x < from.x ? -1 : 0, dy = y > from.y ? 1 : y < from.y ? -1 : 0;
    static constexpr uint8_t KEY[3][3] = {{HOME, LEFT, END}, {UP, 0, DOWN}, {PGUP, RIGHT, PGDN}};
    keys.push_back(grey(KEY[dx + 1][dy + 1]));
    from.x += dx;
    from.y += dy;
  }
}

void rotate(std::vector<uint16_t>& keys, int times) {
  for (int i = 0; i < times; ++i) keys.push_back(letter('r'));
}


}  // namespace

// The nearest piece of the player to move that turns full circle back to its facing.
int pass_piece(const engine::Board& b, Cursor cursor) {
  int best = -1, best_distance = 99;
  for (uint64_t p = b.pieces[b.side]; p; p &= p - 1) {
    const int s = __builtin_ctzll(p);
    const uint8_t kind = b.kind[s], now = b.rotation[s];
    if (kind == engine::QUEEN || engine::turns_between(kind, engine::next_facing(kind, now), now) < 1) continue;
    const int distance = std::max(std::abs(engine::column(s) - cursor.x), std::abs(engine::row(s) - cursor.y));
    if (distance < best_distance) best = s, best_distance = distance;
  }
  return best;
}

std::vector<uint16_t> keys_for(const engine::Turn& t, const engine::Board& b, Cursor cursor, int aim) {
  std::vector<uint16_t> keys;
  const uint16_t accept = letter('a'), fire = letter('f');
  switch (t.type) {
    case engine::Turn::SHOT:
      if (aim >= 0) walk(keys, cursor, engine::column(aim), engine::row(aim));
      keys.push_back(fire);
      break;
    case engine::Turn::PASS: {
      // Turned once and Accepted on its square, which makes it a turn in place; then
      // turned on round to where it was, and Accepted again.
      const bool aimed = aim >= 0 && b.owner[aim] == b.side && b.kind[aim] != engine::QUEEN &&
                         engine::turns_between(b.kind[aim], engine::next_facing(b.kind[aim], b.rotation[aim]),
                                               b.rotation[aim]) >= 1;
      const int s = aimed ? aim : pass_piece(b, cursor);
      if (s < 0) {
        keys.push_back(fire);
        break;
      }
      const uint8_t kind = b.kind[s], now = b.rotation[s];
      walk(keys, cursor, engine::column(s), engine::row(s));
      keys.push_back(accept);
      rotate(keys, 1);
      keys.push_back(accept);
      rotate(keys, engine::turns_between(kind, engine::next_facing(kind, now), now));
      keys.push_back(accept);
      break;
    }
    case engine::Turn::ROTATE:
      walk(keys, cursor, engine::column(t.from), engine::row(t.from));
      keys.push_back(accept);
      rotate(keys, engine::turns_between(b.kind[t.from], b.rotation[t.from], t.facing));
      keys.push_back(accept);
      keys.push_back(t.fire ? fire : accept);
      break;
    case engine::Turn::MOVE: {
      walk(keys, cursor, engine::column(t.from), engine::row(t.from));
      keys.push_back(accept);
      walk(keys, cursor, engine::column(t.to), engine::row(t.to));
      keys.push_back(accept);
      // The piece stands on its destination in the facing it had; turned there.
      if (b.kind[t.from] != engine::QUEEN) rotate(keys, engine::turns_between(b.kind[t.from], b.rotation[t.from], t.facing));
      keys.push_back(t.fire ? fire : accept);
      break;
    }
  }
  return keys;
}

uint16_t undo_key() { return letter('u'); }

// The game reads a key by its character, or the second code of an extended key: F1 and ";"
// open the play menu, Alt+Q and Ctrl+P end the game.
bool is_play_menu_or_quit_key(uint16_t word) {
  const uint8_t scan = uint8_t(word >> 8), character = uint8_t(word & 0xFF);
  if (character == 0) return scan == 0x3B || scan == 0x10;
  return character == ';' || character == 0x10;
}

}  // namespace seat
