// The move and rotation rules: one selection of one own piece, from the first Accept or
// Rotate to the move standing or taken back. The sections follow one another in the order
// of a selection: start, selection step, destination test, showing the move, abandon,
// confirmation, completion, quit during selection, undo.
//
// While a move waits for confirmation the screen already shows it: the taken piece is
// erased and counted, the destination holds the moving piece; the origin cell and the cell
// of a piece jumped by a pawn are only cleared when the move is completed.
#include "lumjoust/changepiece.h"

#include "lasgraph/figures.h"
#include "lasgraph/graphics.h"
#include "lasgraph/input.h"
#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "lumjoust/firelaser.h"
#include "lumjoust/moverules.h"
#include "mouselib/mouselib.h"

namespace {

// The locals of one selection.
int16_t X, Y;            // the origin: square of the selected piece
uint8_t Z;               // its facing when it was selected
uint8_t PLAYER, PIECE;   // its owner and kind
int16_t PX, PY;          // the destination: the cursor square once a square was chosen
uint8_t COLOR;           // colour of an opponent's piece put back by an undo
bool PAWNRULE;           // a pawn's double step jumps over an opponent's piece, taken
bool EXCLUSIVEROTATE;    // the action being confirmed is a rotation in place
// What this selection did to the shared state, so that an undo takes back exactly that.
bool TAKENCOUNTED;       // the destination's former content went into the tally
bool KINGTAKEN;          // this move set GAMEOVER

void ERRORBEEP() { BEEP(1000, 100, true); }

bool ATORIGIN() { return PX == X && PY == Y; }

uint8_t OWNERCOLOR(uint8_t OWNER) { return OWNER == 1 ? PLAYER1COLOR : PLAYER2COLOR; }

// The selected piece back on its origin with the facing it was selected with, which
// takes back every rotation made since. The queen's routine leaves the facing byte alone,
// so it is stored here for her too.
void RESTOREORIGIN() {
  ERASEGRID(X, Y, 0);
  DRAWFIGURE(PIECE, X, Y, Z, PLAYERCOLOR, PLAYER);
  PIECEDATA[X][Y].ROTATION = Z;
}

// 1. Start of a selection, again for each new one that a click begins (the credits line
// is drawn once, by CHANGEPIECE itself).
void STARTSELECTION() {
  DRAWCONTROLPANEL();
  EXCLUSIVEROTATE = false;
  PAWNRULE = false;
  TAKENCOUNTED = false;
  KINGTAKEN = false;
  X = POINTER.X;
  Y = POINTER.Y;
  Z = PIECEDATA[X][Y].ROTATION;
  PLAYER = PIECEDATA[X][Y].PLAYER;
  PIECE = PIECEDATA[X][Y].PIECE;
  ERASEPOINTER(OLDPOINTER.X, OLDPOINTER.Y);
  DRAWPOINTER(POINTER.X, POINTER.Y, POINTERCOLOR);
}

// 2. Selection step: rotations turn the piece where it stands; the cursor travels to the
// destination while the origin keeps its frame.
void SELECTIONSTEP() {
  do {
    OLDPOINTER = POINTER;
    if (ROTATE) ROTATEPIECE(X, Y);
    if (!FIRE) CASEKEYBOARD();
    if (MOVED || !KEYBOARD) {
      ERASEPOINTER(OLDPOINTER.X, OLDPOINTER.Y);
      DRAWPOINTER(POINTER.X, POINTER.Y, POINTERCOLOR);
      DRAWPOINTER(X, Y, POINTERCOLOR);
    }
    if (FIRE) SELECTED = true;  // Fire chooses the destination like Accept
    if (SELECTED && MSUCCESS) RESTRICTMOUSE(SQUARE);
    if (SKIP) QUIT = true;  // a menu key gives the selection up; the turn loop serves it
  } while (!SELECTED && !QUIT && !HALTPROGRAM);
}

// 3. Testing the destination by the piece's kind. A pawn's jump takes the piece it
// passes over at once: it is erased here, its cell stays until the move is completed.
void TESTDESTINATION() {
  if (QUIT || ATORIGIN()) return;
  if (PIECE == 1 && PAWNJUMP(PIECEDATA, X, Y, PX, PY, PLAYER)) {
    ERASEGRID(X, JUMPEDROW(Y), 0);
    PAWNRULE = true;
    if (PIECEDATA[X][JUMPEDROW(Y)].PIECE == 6) {
      GAMEOVER = true;
      KINGTAKEN = true;
    }
  }
  if (!LEGALMOVE(PIECEDATA, X, Y, PX, PY, PLAYER)) QUIT = true;
}

// 4. Showing a legal move: the piece stands on the destination with the facing it has
// now; the origin cell still holds it until completion.
void SHOWMOVE() {
  if (QUIT || ATORIGIN()) return;  // a rotation in place moves nothing
  if (PIECEDATA[PX][PY].PIECE == 6) {
    GAMEOVER = true;
    KINGTAKEN = true;
  }
  const bool PAWNSTRAIGHT = PIECE == 1 && PX == X;  // onto an empty square
  if (!PAWNSTRAIGHT) ERASEGRID(PX, PY, 0);
  ERASEGRID(X, Y, 0);
  OLDPIECEDATA = PIECEDATA[PX][PY];
  DRAWFIGURE(PIECE, PX, PY, PIECEDATA[X][Y].ROTATION, PLAYERCOLOR, PLAYER);
  ERASEPOINTER(X, Y);
}

// 5. Nothing was done (Accept on the origin without a turn of the piece), or the
// destination was refused, or the selection was given up.
bool NOTHINGTOCONFIRM() {
  return (ATORIGIN() && PIECEDATA[X][Y].ROTATION == Z) || QUIT;
}

// 6. Abandon. Returns true when a mouse click on an own piece starts a new selection.
bool ABANDON() {
  DRAWCREDITS();
  if (QUIT && PIECEDATA[PX][PY].PIECE != 0 && PIECEDATA[PX][PY].PLAYER != CURRENTPLAYER)
    NOTYOURTURN();
  ERASEPOINTER(X, Y);
  // Rotations are taken back, unless Fire chose: the turn is then the shot, and the
  // rotations stand.
  if (PIECEDATA[X][Y].ROTATION != Z && !FIRE) RESTOREORIGIN();
  QUIT = false;
  if (MSUCCESS) RESTRICTMOUSE(BOARD);
  // Clicking another own piece changes the selection; clicking the selected one keeps it.
  if (PIECEDATA[PX][PY].PIECE != 0 && PIECEDATA[PX][PY].PLAYER == CURRENTPLAYER && !KEYBOARD)
    return true;
  if (!FIRE && !SKIP) ERRORBEEP();  // with Fire the turn loop shoots; with SKIP it serves the key
  ERASEPOINTER(PX, PY);
  return false;
}

// 7. Confirmation step: the cursor is locked on the destination, menu keys are refused,
// the moved piece may still be turned. Returns true when the move is to be completed.
bool CONFIRM() {
  if (ATORIGIN()) OLDPIECEDATA = CELLTYPE{PLAYER, PIECE, Z};  // the piece before the turn
  if (MSUCCESS) DRAWPOINTER(PX, PY, POINTERCOLOR);
  const CELLTYPE& AT = PIECEDATA[PX][PY];
  if (AT.PIECE == OLDPIECEDATA.PIECE && AT.PLAYER == OLDPIECEDATA.PLAYER &&
      AT.ROTATION != OLDPIECEDATA.ROTATION)
    EXCLUSIVEROTATE = true;

  // Tentative kills, counted once however many inputs follow. A capture chosen with Fire
  // is left out; the piece jumped by a pawn counts either way.
  if (!FIRE && !EXCLUSIVEROTATE) {
    UPDATEKILLS(OLDPIECEDATA.PIECE, CURRENTPLAYER, false, false);
    TAKENCOUNTED = true;
  }
  if (PAWNRULE) UPDATEKILLS(PIECEDATA[X][JUMPEDROW(Y)].PIECE, CURRENTPLAYER, false, false);

  do {
    OLDPOINTER = POINTER;
    if (!FIRE) CASEKEYBOARD();
    if (POINTER.X != OLDPOINTER.X || POINTER.Y != OLDPOINTER.Y) {
      POINTER = OLDPOINTER;
      ERRORBEEP();
    }
    if (FIRE) SELECTED = true;
    if (SKIP) {
      ERRORBEEP();
      // Alt+E also sets EDIT, which no input clears: a refused key must not open the
      // editor once the move stands or is taken back.
      EDIT = false;
    }
    if (ROTATE) ROTATEPIECE(PX, PY);
  } while (!SELECTED && !QUIT && !FIRE && !HALTPROGRAM);
  return !QUIT && !HALTPROGRAM;
}

// 8. Completion: the move stands, the turn passes (after the shot when Fire was chosen).
void COMPLETE() {
  if (PAWNRULE) CLEARPIECEDATA(X, JUMPEDROW(Y));
  // The cursor stays on the destination.
  if (!ATORIGIN()) CLEARPIECEDATA(X, Y);
  if (FIRE) FIRELASER();
  CURRENTPLAYER = CURRENTPLAYER == 1 ? 2 : 1;
  DRAWCONTROLPANEL();
  if (MSUCCESS) RESTRICTMOUSE(BOARD);
}

// 9. Quit during selection (Alt+Q before a destination was tested): only the selected
// piece's rotations are taken back; the turn loop then ends the game.
void QUITDURINGSELECTION() {
  RESTOREORIGIN();
  ERASEPOINTER(POINTER.X, POINTER.Y);
  POINTER = {X, Y};
  DRAWCONTROLPANEL();
}

// 10. Undo (U, Esc, both mouse buttons, or Alt+Q during confirmation): the board, the
// tally and GAMEOVER as they were before the selection. Returns true when a mouse undo
// starts a new selection of the same piece.
bool UNDO() {
  if (TAKENCOUNTED) UPDATEKILLS(OLDPIECEDATA.PIECE, CURRENTPLAYER, true, false);
  if (PAWNRULE) UPDATEKILLS(PIECEDATA[X][JUMPEDROW(Y)].PIECE, CURRENTPLAYER, true, false);
  if (KINGTAKEN) GAMEOVER = false;

  OLDPOINTER = {X, Y};
  DRAWPOINTER(X, Y, POINTERCOLOR);
  RESTOREORIGIN();
  if (!ATORIGIN()) {
    CLEARPIECEDATA(PX, PY);
    ERASEGRID(PX, PY, 0);
    if (OLDPIECEDATA.PIECE != 0) {
      COLOR = OWNERCOLOR(OLDPIECEDATA.PLAYER);
      DRAWFIGURE(OLDPIECEDATA.PIECE, PX, PY, OLDPIECEDATA.ROTATION, COLOR, OLDPIECEDATA.PLAYER);
      PIECEDATA[PX][PY] = OLDPIECEDATA;  // a queen's facing byte too
    }
  }
  SHOWMOUSEPOINTER();
  ERASEPOINTER(PX, PY);
  if (PAWNRULE) {
    const CELLTYPE JUMPED = PIECEDATA[X][JUMPEDROW(Y)];
    COLOR = OWNERCOLOR(JUMPED.PLAYER);
    DRAWFIGURE(JUMPED.PIECE, X, JUMPEDROW(Y), JUMPED.ROTATION, COLOR, JUMPED.PLAYER);
  }
  POINTER = OLDPOINTER;
  DRAWCONTROLPANEL();

  if (HALTPROGRAM) return false;  // Alt+Q: the turn loop ends the game
  if (MSUCCESS) RESTRICTMOUSE(BOARD);
  if (KEYBOARD) {
    ERRORBEEP();
    return false;
  }
  return true;
}

}  // namespace

void CHANGEPIECE() {
  DRAWCREDITS();  // also takes away "THAT IS NOT YOUR PIECE!"
  for (;;) {
    STARTSELECTION();
    SELECTIONSTEP();
    PX = POINTER.X;
    PY = POINTER.Y;
    if (HALTPROGRAM) {
      QUIT = true;
      QUITDURINGSELECTION();
      return;
    }
    TESTDESTINATION();
    SHOWMOVE();
    if (NOTHINGTOCONFIRM()) {
      if (ABANDON()) continue;
      return;
    }
    if (CONFIRM()) {
      COMPLETE();
      return;
    }
    if (!UNDO()) return;
  }
}

void CHANGEPIECEPOWERON() {
  X = Y = PX = PY = 0;
  Z = PLAYER = PIECE = COLOR = 0;
  PAWNRULE = EXCLUSIVEROTATE = TAKENCOUNTED = KINGTAKEN = false;
}
