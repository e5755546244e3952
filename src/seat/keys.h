// A turn typed as a player types it: the cursor keys to the piece, Accept, Rotate, the
// cursor keys to the destination, Accept, Rotate, and Accept or Fire at the end. The keys
// are BIOS words, one for each input of the game.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/board.h"
#include "engine/turns.h"

namespace seat {

struct Cursor {
  int x, y;
};

// The nearest piece of the player to move that turns full circle back to its facing (the
// piece a pass turns), or -1.
int pass_piece(const engine::Board& b, Cursor cursor);
// The keys of `t` on board `b` with the cursor on `cursor`. `aim` (a square, or -1): where
// the cursor is to be when a shot alone is fired, and the piece a pass turns when it can.
std::vector<uint16_t> keys_for(const engine::Turn& t, const engine::Board& b, Cursor cursor, int aim = -1);

// Keys of the game that a seat needs alone.
uint16_t undo_key();
bool is_play_menu_or_quit_key(uint16_t bios_word);  // F1 or ";", Alt+Q or Ctrl+P

}  // namespace seat
