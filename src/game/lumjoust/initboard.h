// A new game: the new-game menu, a fresh board in the initial position, player 1 to move.
#pragma once

void INITBOARD();

// The placing routines of the initial position, in the order INITBOARD calls them.
void DRAWPAWNS();
void DRAWROOKS();
void DRAWKNIGHTS();
void DRAWBISHOPS();
void DRAWQUEENS();
void DRAWKINGS();
