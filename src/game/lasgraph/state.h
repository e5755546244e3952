// The shared game state: the board, the kill tally, the cursor, the names, the layout and
// colours, and the request flags. One instance of each for the whole run; every module
// reads and writes them directly. They start out zero (flags false, board empty, names
// empty), all but SOUNDON, which starts true.
#pragma once
#include <array>
#include <cassert>
#include <cstdint>
#include <string>

// An array indexed LOW..HIGH, laid out without gaps like the arrays it stands for, so the
// indices of the program stay as they are (KILLS[1][6] is player 1's king slot).
template <class T, int LOW, int HIGH>
struct BASEDARRAY {
  T ITEMS[HIGH - LOW + 1];
  T& operator[](int i) {
    assert(i >= LOW && i <= HIGH);
    return ITEMS[i - LOW];
  }
  const T& operator[](int i) const {
    assert(i >= LOW && i <= HIGH);
    return ITEMS[i - LOW];
  }
};

// One square of the board.
struct CELLTYPE {
  uint8_t PLAYER;    // 0 none, 1, 2
  uint8_t PIECE;     // 0 empty, 1 pawn, 2 rook, 3 knight, 4 bishop, 5 queen, 6 king
  uint8_t ROTATION;  // facing, clockwise: 1 up, 2 right, 3 down, 4 left; 0 none (queen)
};
static_assert(sizeof(CELLTYPE) == 3);

// The board, indexed [X][Y]: X the column (0 left), Y the row (0 top).
using DATATYPE = std::array<std::array<CELLTYPE, 8>, 8>;
static_assert(sizeof(DATATYPE) == 192);

// Kill tally: [player 1..2][piece kind 1..6].
using KILLSTYPE = BASEDARRAY<BASEDARRAY<uint8_t, 1, 6>, 1, 2>;
static_assert(sizeof(KILLSTYPE) == 12);

struct POINTERTYPE {
  int16_t X, Y;
};

// Coordinates handed to the scaled drawing primitives.
using REALTYPE = long double;

constexpr int NAMELENGTH = 9;  // the longest name a player can have

extern DATATYPE PIECEDATA;
extern CELLTYPE OLDPIECEDATA;  // undo memory of one square while a move is confirmed
extern KILLSTYPE KILLS;
extern POINTERTYPE POINTER, OLDPOINTER;
extern uint8_t CURRENTPLAYER;
extern std::string PLAYER1NAME, PLAYER2NAME;  // at most NAMELENGTH characters

extern int16_t GD, GM;  // graphics driver and mode as detected
extern int16_t GRIDSTARTX, GRIDSTARTY, BOXSIZE;
extern uint8_t GRIDLINECOLOR, PLAYER1COLOR, PLAYER2COLOR, REFLECTORCOLOR,
    PLAYER1POINTERCOLOR, PLAYER2POINTERCOLOR;
extern uint8_t POINTERCOLOR;  // the current player's cursor frame colour
extern uint8_t PLAYERCOLOR;   // the colour a piece is being drawn in

// Request flags: set by the input routine or a menu, acted on by the loop, the rules,
// the menus and the editor.
extern bool SELECTED, ROTATE, QUIT, FIRE, HALTPROGRAM, GAMEOVER, MOVED, KEYBOARD, SKIP,
    SAVE, LOAD, GODOS, MENU, EDIT, SOUNDON, MUSIC, DIP, MSUCCESS, ABSOLUTEQUIT;

// A game between two machines that has just ended, set from outside with the reason
// (empty otherwise, always without the options): the input routine returns at once as
// for a menu key, and the turn loop tells the player (SHOWLINKENDED).
extern std::string LINKENDED;
// While the link of such a game is broken, the message strip says so (LINKSTRIP; empty:
// the credits again); set from outside with LINKSTRIPDUE, drawn by the input routine's
// wait.
extern std::string LINKSTRIP;
extern bool LINKSTRIPDUE;

// Puts the shared state back as it is at program start.
void STATEPOWERON();

// Empties square (X, Y), 0..7 each. Draws nothing.
void CLEARPIECEDATA(int16_t X, int16_t Y);
// Sets every count of the kill tally to 0. Draws nothing.
void CLEARKILLS();
