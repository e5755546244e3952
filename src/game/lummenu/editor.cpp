// The board editor: one editing step after another until both kings stand on the board
// and the players leave. A step is a first pick, a second pick (none for the
// starting-player square and for a direct turn), the action, a turning phase for the
// piece that was moved, placed or turned, and perhaps the undo of that step. The sections
// follow one another in that order; the hot keys and the way out come last.
#include "lummenu/editor.h"

#include "lasgraph/figures.h"
#include "lasgraph/graphics.h"
#include "lasgraph/input.h"
#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "lummenu/editor_boxes.h"
#include "lummenu/playmenu.h"
#include "lummenu/savegame.h"
#include "mouselib/mouselib.h"
#include "pc/graph/graph.h"

namespace {

// A board square and what it held before the step changed it.
struct SAVEPIECETYPE {
  uint8_t X, Y, PLAYER, PIECE, ROTATION;
  bool UKILL;  // the piece now there came out of a box: undoing puts it back
};
// The square that received a new piece in the step.
struct NOSAVEPIECETYPE {
  uint8_t X, Y;
  bool UKILL;  // undoing takes the recorded old piece out of its box again
};

constexpr uint8_t NOTHING = 20;   // X of a record that holds no square
constexpr uint8_t REFUSED = 244;  // TEMPPIECE of a refused step

// The locals of the editor.
int16_t X, Y;            // the first pick
uint8_t PIECE1, PIECE2;  // kind at the first and at the second pick (a box row's kind, 0 the eraser)
uint8_t SIDE;            // the box of the step; for drawing, the owner of the new piece
uint8_t ROTATION;        // facing of the piece being placed or moved
uint8_t TEMPPIECE;       // the new piece: 0 none, 1 at the first pick, 2 at the second, or REFUSED
uint8_t TEMPCOLOR;       // its owner's colour
SAVEPIECETYPE SAVEPIECE;
NOSAVEPIECETYPE NOSAVEPIECE;
bool GOOD;               // both kings are on the board
bool DIRECTTURN;         // the step turns the piece under the pointer where it stands
bool TURNNOW;            // a direct turn, or a drop given with Rotate: one step at once
bool BOXEMPTIED;         // a box row ran out in this step: its grid lines went with it

void ERRORBEEP() { BEEP(1000, 100, true); }

// Where a pointer column lies: 0 on the board (0 to 7), 1 left of it (box 1), 2 right of
// it (box 2). It hides the mouse range BOARD here, which the editor does not use.
uint8_t BOARD(int16_t COLUMN) {
  if (COLUMN < 0) return 1;
  if (COLUMN > 7) return 2;
  return 0;
}

bool ONBOARD(int16_t COLUMN) { return BOARD(COLUMN) == 0; }
bool PLAYERSQUARE(int16_t COLUMN, int16_t ROW) {
  return COLUMN == PLAYERSQUARECOLUMN && ROW == PLAYERSQUAREROW;
}
bool HOLDSPIECE(int16_t COLUMN, int16_t ROW) {
  return ONBOARD(COLUMN) && PIECEDATA[COLUMN][ROW].PIECE != 0;
}
bool POINTERMOVED() { return POINTER.X != OLDPOINTER.X || POINTER.Y != OLDPOINTER.Y; }

// The kind a pick stands for: the piece on a board square, the row's kind in a box
// (row - 1), 0 for the eraser.
uint8_t KINDAT(int16_t COLUMN, int16_t ROW) {
  if (ONBOARD(COLUMN)) return PIECEDATA[COLUMN][ROW].PIECE;
  return uint8_t(ROW - 1);
}

// The pointer after a move: over the gaps beside the board (columns -1 and 8), no
// further than the boxes, and never on row 0 beside the board.
void TESTEDITMOVE() {
  if (POINTER.X == -1) POINTER.X = OLDPOINTER.X > -1 ? BOX1COLUMN : 0;
  if (POINTER.X == 8) POINTER.X = OLDPOINTER.X < 8 ? BOX2COLUMN : 7;
  if (POINTER.X < BOX1COLUMN) POINTER.X = BOX1COLUMN;
  if (POINTER.X > BOX2COLUMN) POINTER.X = BOX2COLUMN;
  if ((POINTER.X == BOX2COLUMN || POINTER.X == BOX1COLUMN) && POINTER.Y == 0) POINTER.Y = 1;
}

// The facing a new piece of kind PIECE gets from box BRD: as the tally draws the box.
void GETROTATION(uint8_t BRD, uint8_t PIECE) {
  static constexpr uint8_t LEFTBOX[7] = {0, 1, 2, 1, 2, 1, 2};
  static constexpr uint8_t RIGHTBOX[7] = {0, 1, 1, 1, 4, 1, 4};
  ROTATION = BRD == 1 ? LEFTBOX[PIECE] : RIGHTBOX[PIECE];
}

void SAVEIT(uint8_t SX, uint8_t SY) {
  const CELLTYPE CELL = PIECEDATA[SX][SY];
  SAVEPIECE.X = SX;
  SAVEPIECE.Y = SY;
  SAVEPIECE.PLAYER = CELL.PLAYER;
  SAVEPIECE.PIECE = CELL.PIECE;
  SAVEPIECE.ROTATION = CELL.ROTATION;
}

// One input, the pointer kept to the editor's cells.
void READINPUT() {
  OLDPOINTER = POINTER;
  CASEKEYBOARD();
  TESTEDITMOVE();
}

bool PICKENDS() { return SELECTED || ROTATE || QUIT || HALTPROGRAM || SKIP; }

void TURN(int16_t COLUMN, int16_t ROW) {
  ROTATEPIECE(COLUMN, ROW);
  EDIT = true;  // a pawn's figure clears it
}

// Clears board square (COLUMN, ROW) on the screen and in the model.
void CLEARSQUARE(int16_t COLUMN, int16_t ROW) {
  ERASEGRID(COLUMN, ROW, 0);
  CLEARPIECEDATA(COLUMN, ROW);
}

// 2. First pick: a piece on the board, a box row, the eraser or the starting-player
// square. Select needs a piece on a board square, Rotate always does.
void FIRSTPICK() {
  DRAWPOINTER(POINTER.X, POINTER.Y, POINTERCOLOR);
  for (;;) {
    READINPUT();
    if (POINTERMOVED()) {
      ERASEPOINTER(OLDPOINTER.X, OLDPOINTER.Y);
      DRAWPOINTER(POINTER.X, POINTER.Y, POINTERCOLOR);
    }
    if (SELECTED && ONBOARD(POINTER.X) && !HOLDSPIECE(POINTER.X, POINTER.Y)) {
      ERRORBEEP();
      SELECTED = false;
    }
    if (ROTATE && !HOLDSPIECE(POINTER.X, POINTER.Y)) {
      ERRORBEEP();
      ROTATE = false;
    }
    if (PICKENDS()) break;
  }
  X = POINTER.X;
  Y = POINTER.Y;
  DRAWCONTROLPANEL();
  if (PLAYERSQUARE(X, Y)) ERASEROTATEBUTTON();
}

// 3. Second pick: the first pick keeps its frame while the pointer goes to the second.
// Rotate here is a drop followed by a turn when the click itself moved the pointer, and a
// direct turn of the piece under the pointer otherwise; off the board it counts as undo.
void SECONDPICK() {
  for (;;) {
    READINPUT();
    if (POINTERMOVED()) {
      ERASEPOINTER(OLDPOINTER.X, OLDPOINTER.Y);
      DRAWPOINTER(POINTER.X, POINTER.Y, POINTERCOLOR);
      DRAWPOINTER(X, Y, POINTERCOLOR);
    }
    if (PICKENDS()) break;
  }
  if (!ROTATE) return;
  ROTATE = false;
  if (!ONBOARD(X) || !ONBOARD(POINTER.X)) {
    ERRORBEEP();
    QUIT = true;
  } else if (POINTERMOVED()) {
    SELECTED = true;
    TURNNOW = true;
  } else {
    ERASEPOINTER(X, Y);  // the first pick is dropped
    X = POINTER.X;
    Y = POINTER.Y;
    if (HOLDSPIECE(X, Y)) {
      DIRECTTURN = true;
      TURNNOW = true;
    } else {
      ERRORBEEP();  // nothing to turn, as at the first pick
    }
  }
}

// 4. The starting-player square chosen: the other player moves first.
void STARTINGPLAYER() {
  CURRENTPLAYER = OPP(CURRENTPLAYER);
  FILLPLAYERBOX();
  DRAWCONTROLPANEL();
  ERASEUNDOBUTTON();
}

// 5. The pair of picks.
bool REFUSEDPAIR(int16_t PX, int16_t PY) {
  const uint8_t B1 = BOARD(X), B2 = BOARD(PX);
  if (B1 != 0 && B2 != 0) return true;
  if (B1 == 0 && B2 == 0)
    return PIECE1 == PIECE2 && PIECEDATA[X][Y].PLAYER == PIECEDATA[PX][PY].PLAYER;
  if (B1 == 0)  // a board piece to the row of its own kind in its own box
    return PIECE2 == PIECE1 && OPP(B2) == PIECEDATA[X][Y].PLAYER;
  // a box piece to a square holding that kind of the box's player
  return PIECE1 != 0 && PIECE2 == PIECE1 && PIECEDATA[PX][PY].PLAYER == OPP(B1);
}

void REFUSE() {
  TEMPPIECE = REFUSED;
  ERRORBEEP();
  ERASEPOINTER(POINTER.X, POINTER.Y);
  POINTER = {X, Y};
}

// The pointer back on the first pick, which the step changed.
void BACKTOFIRSTPICK() {
  ERASEPOINTER(POINTER.X, POINTER.Y);
  POINTER = {X, Y};
}

// A board piece onto an empty board square, with its facing.
void MOVEPIECE(int16_t PX, int16_t PY) {
  if (PIECEDATA[PX][PY].PIECE != 0) {
    REFUSE();
    return;
  }
  SAVEIT(uint8_t(X), uint8_t(Y));
  SAVEPIECE.UKILL = false;
  NOSAVEPIECE = {uint8_t(PX), uint8_t(PY), false};
  ROTATION = PIECEDATA[X][Y].ROTATION;
  SIDE = PIECEDATA[X][Y].PLAYER;
  CLEARSQUARE(X, Y);
  TEMPPIECE = 2;
}

// A piece from box SIDE onto a board square; what stood there goes back to its box.
void PLACEPIECE(int16_t PX, int16_t PY) {
  const CELLTYPE OLD = PIECEDATA[PX][PY];
  GIVEBACK(OLD.PIECE, OLD.PLAYER);
  SAVEIT(uint8_t(PX), uint8_t(PY));
  SAVEPIECE.UKILL = true;
  NOSAVEPIECE = {uint8_t(PX), uint8_t(PY), true};
  BOXEMPTIED = TAKEFROMBOX(PIECE1, SIDE);
  GETROTATION(SIDE, PIECE1);
  SIDE = OPP(SIDE);
  TEMPPIECE = 2;
}

// The eraser, or an empty box row, onto a board square: the square is emptied. Final.
void ERASEPIECE(int16_t PX, int16_t PY) {
  const CELLTYPE OLD = PIECEDATA[PX][PY];
  GIVEBACK(OLD.PIECE, OLD.PLAYER);
  SAVEIT(uint8_t(PX), uint8_t(PY));
  SAVEPIECE.UKILL = true;
  CLEARSQUARE(PX, PY);
}

// A board piece to a box row with pieces: it goes back to its own box, whichever box was
// picked, and a piece of the row takes its place.
void EXCHANGEPIECE() {
  const CELLTYPE OLD = PIECEDATA[X][Y];
  GIVEBACK(OLD.PIECE, OLD.PLAYER);
  SAVEIT(uint8_t(X), uint8_t(Y));
  SAVEPIECE.UKILL = true;
  NOSAVEPIECE = {uint8_t(X), uint8_t(Y), true};
  BOXEMPTIED = TAKEFROMBOX(PIECE2, SIDE);
  GETROTATION(SIDE, PIECE2);
  SIDE = OPP(SIDE);
  TEMPPIECE = 1;
  BACKTOFIRSTPICK();
}

// A board piece to the eraser or to an empty box row: it goes back to its box. Final.
void REMOVEPIECE() {
  const CELLTYPE OLD = PIECEDATA[X][Y];
  GIVEBACK(OLD.PIECE, OLD.PLAYER);
  SAVEIT(uint8_t(X), uint8_t(Y));
  SAVEPIECE.UKILL = true;
  CLEARSQUARE(X, Y);
  BACKTOFIRSTPICK();
}

void CARRYOUT() {
  const int16_t PX = POINTER.X, PY = POINTER.Y;
  PIECE1 = KINDAT(X, Y);
  PIECE2 = KINDAT(PX, PY);
  if (REFUSEDPAIR(PX, PY)) {
    REFUSE();
    return;
  }
  if (ONBOARD(X) && ONBOARD(PX)) {
    MOVEPIECE(PX, PY);
  } else if (!ONBOARD(X)) {
    SIDE = BOARD(X);
    if (PIECE1 != 0 && KILLS[SIDE][PIECE1] > 0)
      PLACEPIECE(PX, PY);
    else
      ERASEPIECE(PX, PY);
  } else {
    SIDE = BOARD(PX);
    if (PIECE2 != 0 && KILLS[SIDE][PIECE2] > 0)
      EXCHANGEPIECE();
    else
      REMOVEPIECE();
  }
}

// 6. The new piece of the step, on the pointer's square.
void DRAWNEWPIECE() {
  const uint8_t KIND = TEMPPIECE == 1 ? PIECE2 : PIECE1;
  TEMPCOLOR = OWNERCOLOR(SIDE);
  CLEARSQUARE(POINTER.X, POINTER.Y);
  DRAWEDITPIECE(KIND, POINTER.X, POINTER.Y, ROTATION, TEMPCOLOR, SIDE);
}

// 7. Turning phase: the pointer and the mouse stay on the piece; Rotate turns it, Accept
// keeps it, Undo and Alt+Q take the step back, F1 ends the phase; other hot keys are
// ignored here.
void TURNINGPHASE() {
  if (MSUCCESS) RESTRICTMOUSE(SQUARE);
  DRAWCONTROLPANEL();
  DRAWPOINTER(POINTER.X, POINTER.Y, POINTERCOLOR);
  if (TURNNOW) TURN(POINTER.X, POINTER.Y);
  do {
    READINPUT();
    if (POINTERMOVED()) {
      if (!QUIT) ERRORBEEP();
      POINTER = OLDPOINTER;
    }
    if (ROTATE) TURN(POINTER.X, POINTER.Y);
  } while (!SELECTED && !QUIT && !HALTPROGRAM && !MENU);
  if (MSUCCESS) RESTRICTMOUSE(SCREEN);
}

// 9. Undo of the step: the square as it was and the boxes as they were.
void UNDO() {
  if (!(QUIT || HALTPROGRAM) || SAVEPIECE.X == NOTHING) return;
  if (NOSAVEPIECE.UKILL) SAVEPIECE.UKILL = true;
  const CELLTYPE NOW = PIECEDATA[SAVEPIECE.X][SAVEPIECE.Y];
  if (SAVEPIECE.UKILL) GIVEBACK(NOW.PIECE, NOW.PLAYER);
  if (NOSAVEPIECE.X != NOTHING) {
    CLEARSQUARE(NOSAVEPIECE.X, NOSAVEPIECE.Y);
    if (NOSAVEPIECE.UKILL) TAKEFROMBOX(SAVEPIECE.PIECE, OPP(SAVEPIECE.PLAYER));
  }
  CLEARSQUARE(SAVEPIECE.X, SAVEPIECE.Y);
  if (SAVEPIECE.PIECE != 0) {
    TEMPCOLOR = OWNERCOLOR(SAVEPIECE.PLAYER);
    DRAWEDITPIECE(SAVEPIECE.PIECE, SAVEPIECE.X, SAVEPIECE.Y, SAVEPIECE.ROTATION, TEMPCOLOR,
                  SAVEPIECE.PLAYER);
    // A queen's figure leaves the facing byte alone: the cell is put back whole.
    PIECEDATA[SAVEPIECE.X][SAVEPIECE.Y] =
        CELLTYPE{SAVEPIECE.PLAYER, SAVEPIECE.PIECE, SAVEPIECE.ROTATION};
  }
  BUILDGRID();
  ERRORBEEP();
}

// 11. A hot key with both kings on the board ends the editor, unless it was Alt+E or the
// menu's Edit: then the editor screen is drawn again and editing goes on.
void HOTKEYS() {
  HALTPROGRAM = true;
  SKIP = false;
  if (MENU) {
    EDIT = false;
    DIP = true;  // the menu is not to draw the game board
    SHOWMENU();
  }
  if (SAVE || LOAD || GODOS) {
    if (SAVE) {
      CLEARKILLS();  // a set-up position has no kills
      SAVEGAME();
    }
    if (LOAD) LOADGAME();
    if (GODOS) GODOSSHELL();
    INITGRAPHICS(GD, GM);
    EDIT = false;
  }
  if (EDIT) {
    HALTPROGRAM = false;
    DOEDITBOARD();
  }
}

void ONESTEP(bool FIRST) {
  // 1.
  SAVEPIECE.X = NOTHING;
  SAVEPIECE.UKILL = false;
  NOSAVEPIECE.X = NOTHING;
  NOSAVEPIECE.UKILL = false;
  TEMPPIECE = 0;
  DIRECTTURN = false;
  TURNNOW = false;
  BOXEMPTIED = false;
  if (!FIRST) ERASEPOINTER(POINTER.X, POINTER.Y);

  FIRSTPICK();
  const bool ENDED = QUIT || HALTPROGRAM || SKIP;
  if (!ENDED && ROTATE) {
    DIRECTTURN = true;
    TURNNOW = true;
  } else if (!ENDED && SELECTED) {
    if (PLAYERSQUARE(X, Y)) {
      STARTINGPLAYER();
    } else {
      SECONDPICK();
      const bool DROPPED = QUIT || HALTPROGRAM || SKIP;
      if (!DROPPED && SELECTED) {
        if (PLAYERSQUARE(POINTER.X, POINTER.Y))
          STARTINGPLAYER();
        else
          CARRYOUT();
      }
    }
  }

  if (BOXEMPTIED) {
    // The lines of the box go back at once, and the first pick's frame over them; the
    // turning phase or the next step draws the pointer again.
    BUILDGRID();
    DRAWPOINTER(X, Y, POINTERCOLOR);
  }
  if (TEMPPIECE == 1 || TEMPPIECE == 2) DRAWNEWPIECE();
  if ((TEMPPIECE == 1 || TEMPPIECE == 2 || DIRECTTURN) && HOLDSPIECE(POINTER.X, POINTER.Y))
    TURNINGPHASE();

  // 8.
  ERASEPOINTER(X, Y);
  ERASEUNDOBUTTON();
  UNDO();

  // 10. to 12.
  GOOD = KILLS[1][6] == 0 && KILLS[2][6] == 0;
  if (GOOD && SKIP) HOTKEYS();
  if (!GOOD && (HALTPROGRAM || SKIP)) USEKINGMESG();
}

}  // namespace

void EDITBOARD() {
  HIDEMOUSEPOINTER();
  // A box holds one king. The raise of the king counts in DOEDITBOARD starts from 0 in
  // every game; a tally of kings from a hand-made saved game must not fill the boxes.
  KILLS[1][6] = 0;
  KILLS[2][6] = 0;
  DOEDITBOARD();
  SHOWMOUSEPOINTER();
  POINTERCOLOR = REFLECTORCOLOR;
  POINTER = {3, 3};
  DRAWPOINTER(POINTER.X, POINTER.Y, POINTERCOLOR);
  FILLPLAYERBOX();

  bool FIRST = true;
  do {
    ONESTEP(FIRST);
    FIRST = false;
  } while (!(GOOD && HALTPROGRAM));

  QUIT = false;
  HALTPROGRAM = false;
  EDIT = false;
  // The turn loop keeps a turn's colours for one pass after a save, but the player to
  // move may now be another: it must take the colours afresh.
  SAVE = false;
  HIDEMOUSEPOINTER();
  graph::CLEARDEVICE();
  CLEARKILLS();
  DIP = true;
  DOBOARD();
  ABSOLUTEQUIT = false;
}

void EDITORPOWERON() {
  X = Y = 0;
  PIECE1 = PIECE2 = SIDE = ROTATION = TEMPPIECE = TEMPCOLOR = 0;
  SAVEPIECE = {};
  NOSAVEPIECE = {};
  GOOD = DIRECTTURN = TURNNOW = BOXEMPTIED = false;
}
