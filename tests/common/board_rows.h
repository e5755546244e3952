// A board written as eight rows of squares, for the engine's tests.
#pragma once
#include <cstdint>
#include <cstring>

#include "engine/board.h"

// Each square a kind letter (upper case player 1, lower case player 2) and a facing
// digit, or "..".
inline engine::Board board_of(const char* const rows[8], uint8_t side = 1) {
  engine::Board b;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const char* cell = rows[y] + 3 * x;
      if (cell[0] == '.') continue;
      const char upper = char(cell[0] & ~0x20);
      const uint8_t kind = uint8_t(std::strchr(" PRNBQK", upper) - " PRNBQK");
      b.put(engine::square(x, y), cell[0] == upper ? 1 : 2, kind, uint8_t(cell[1] - '0'));
    }
  if (side == 2) b.pass_turn();
  return b;
}
