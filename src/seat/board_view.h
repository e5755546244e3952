// The game as a seat sees it: its board in the engine's terms, and whether the game is on
// the board waiting for the input of the player to move (not in a menu, a text screen,
// the board editor or the game-over screen).
#pragma once
#include <cstdint>

#include "engine/board.h"

namespace seat {

engine::Board game_board();
// The board is up and the turn loop (or a selection of it) waits for `player`'s input;
// `typing`: a turn of that player is being typed.
bool board_waits_for(uint8_t player, bool typing);

}  // namespace seat
