// The new-game menu: the players' names, then start the game or leave the program.
#pragma once

// Returns with PLAYER1NAME and PLAYER2NAME set and ABSOLUTEQUIT telling whether the
// players chose to quit. Both names start from their defaults every time.
void GETUSERSNAMES();
// The menu's own variables as at program start.
void NEWGAMEPOWERON();
