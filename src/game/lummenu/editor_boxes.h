// What the editor's screen and its steps share: drawing a piece and moving pieces in and
// out of the boxes, with the box counts shown in the tally panels.
//
// The pawn's figure routine clears EDIT unless a menu key is pending; the editor stays in
// its own mode (pointer columns, tally columns, grid) whatever it draws, so each of these
// sets EDIT again.
#pragma once
#include <cstdint>

// The editor's cells beside the board, in pointer columns and rows: box 1 (player 2's
// spare pieces) in column -2 left of the board, box 2 (player 1's) in column 9 right of
// it, the row of kind k in row k + 1. Above the rows of box 1 the eraser (a pick of
// kind 0), above those of box 2 the starting-player square.
constexpr int16_t BOX1COLUMN = -2, BOX2COLUMN = 9;
constexpr int16_t ERASERCOLUMN = BOX1COLUMN, ERASERROW = 1;
constexpr int16_t PLAYERSQUARECOLUMN = BOX2COLUMN, PLAYERSQUAREROW = 1;
constexpr int16_t BOXCOLUMN(uint8_t SIDE) { return SIDE == 1 ? BOX1COLUMN : BOX2COLUMN; }
constexpr int16_t BOXROW(uint8_t KIND) { return int16_t(KIND + 1); }

// The colour of OWNER's pieces: player 1's for player 1, player 2's for any other.
uint8_t OWNERCOLOR(uint8_t OWNER);
// Draws a piece of KIND for OWNER on board square (X, Y) in COLOR, facing ROTATION; the
// figure routine records it.
void DRAWEDITPIECE(uint8_t KIND, int16_t X, int16_t Y, uint8_t ROTATION, uint8_t COLOR,
                   uint8_t OWNER);
// A board can hold more pieces of a kind than a full box (only a hand-made saved game
// does): the box then shows 0, never a count wrapped around below it, and the pieces
// beyond the full box are counted apart. A piece leaving the board first takes one of
// those away; only then does the box fill up again. So the counts are always what the
// editor screen drawn afresh from the board shows.

// No piece beyond a full box yet: the start of counting the board afresh.
void EMPTYSURPLUS();
// The box routines' counts as at program start.
void EDITBOXESPOWERON();

// A piece of KIND owned by OWNER goes back into its owner's box.
void GIVEBACK(uint8_t KIND, uint8_t OWNER);
// One piece of KIND leaves box SIDE for the board. True when that empties the box row:
// the tally then clears its whole slot, and the box's grid lines around it with it.
bool TAKEFROMBOX(uint8_t KIND, uint8_t SIDE);
