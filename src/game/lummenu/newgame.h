// The new-game menu: the players' names, then start the game or leave the program.
#pragma once
#include <cstdint>
#include <string>

// Returns with PLAYER1NAME and PLAYER2NAME set and ABSOLUTEQUIT telling whether the
// players chose to quit. Both names start from the menu's opening names every time.
void GETUSERSNAMES();
// The name the menu opens with for PLAYER (1 or 2) instead of "Player #1" or "Player #2",
// cut to NAMELENGTH (an empty one gives the default back): for a side another kind of
// player takes. Like the default, it is not offered for editing.
void SETSTARTNAME(uint8_t PLAYER, const std::string& NAME);
// The menu's own variables as at program start.
void NEWGAMEPOWERON();
