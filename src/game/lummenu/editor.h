// The board editor: the game screen with two boxes of spare pieces beside the board, an
// eraser and the starting-player square. While it runs, KILLS[s][k] is the number of
// spare pieces of kind k in box s (1 left, 2 right); box s holds the pieces of OPP(s).
#pragma once
#include <cstdint>

// Expects graphics mode and EDIT set; returns with the game screen redrawn, KILLS all 0,
// CURRENTPLAYER as chosen and EDIT, QUIT, HALTPROGRAM and ABSOLUTEQUIT false.
void EDITBOARD();
// The editor's own variables as at program start (the screen's counts among them).
void EDITORPOWERON();

// Draws the whole editor screen and derives the box counts from the board: nine of each
// kind 1 to 5, the king count raised by one, less what stands on the board.
void DOEDITBOARD();
// Paints the starting-player square (column 9, row 1) in the colour of CURRENTPLAYER.
void FILLPLAYERBOX();
// The text-mode message that both kings must be on the board, then the editor screen
// again with each box's king counted afresh.
void USEKINGMESG();

// The other side: 1 gives 2, anything else 1 (so an owner 0 counts as player 2, in whose
// colour the board draws it).
uint8_t OPP(uint8_t SIDE);
