// A new game and its initial position. Player 1 starts on the top two rows, player 2 on
// the bottom two; facings 1 up, 2 right, 3 down, 4 left.
#include "lasgraph/figures.h"
#include "lasgraph/graphics.h"
#include "lasgraph/input.h"
#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "lumjoust/initboard.h"
#include "lummenu/newgame.h"
#include "mouselib/mouselib.h"
#include "pc/crt/crt.h"
#include "sbcmf/sbcmf.h"

void DRAWPAWNS() {
  for (int16_t X = 0; X <= 7; X++) {
    DRAWPAWN(X, 1, 3, PLAYER1COLOR, 1);
    DRAWPAWN(X, 6, 1, PLAYER2COLOR, 2);
  }
}

void DRAWROOKS() {
  DRAWROOK(7, 7, 1, PLAYER2COLOR, 2);
  DRAWROOK(0, 7, 2, PLAYER2COLOR, 2);
  DRAWROOK(0, 0, 3, PLAYER1COLOR, 1);
  DRAWROOK(7, 0, 4, PLAYER1COLOR, 1);
}

void DRAWKNIGHTS() {
  DRAWKNIGHT(1, 0, 1, PLAYER1COLOR, 1);
  DRAWKNIGHT(6, 0, 1, PLAYER1COLOR, 1);
  DRAWKNIGHT(1, 7, 1, PLAYER2COLOR, 2);
  DRAWKNIGHT(6, 7, 1, PLAYER2COLOR, 2);
}

void DRAWBISHOPS() {
  DRAWBISHOP(2, 0, 2, PLAYER1COLOR, 1);
  DRAWBISHOP(5, 0, 4, PLAYER1COLOR, 1);
  DRAWBISHOP(2, 7, 2, PLAYER2COLOR, 2);
  DRAWBISHOP(5, 7, 4, PLAYER2COLOR, 2);
}

// The queens have no facing; their ROTATION stays 0 from the clearing.
void DRAWQUEENS() {
  DRAWQUEEN(3, 0, PLAYER1COLOR, 1);
  DRAWQUEEN(3, 7, PLAYER2COLOR, 2);
}

void DRAWKINGS() {
  DRAWKING(4, 0, 4, PLAYER1COLOR, 1);
  DRAWKING(4, 7, 4, PLAYER2COLOR, 2);
}

void INITBOARD() {
  crt::CLRSCR();
  SOUNDON = true;
  CLEARKILLS();
  for (int16_t X = 0; X <= 7; X++)
    for (int16_t Y = 0; Y <= 7; Y++) CLEARPIECEDATA(X, Y);
  uint8_t BUTTONS = 0;
  INITMOUSE(MSUCCESS, BUTTONS);

  GETUSERSNAMES();
  if (MUSIC) STOPMUSIC();
  if (ABSOLUTEQUIT) return;  // the players left: no board

  INITGRAPHICS(GD, GM);
  BUILDGRID();
  DRAWPAWNS();
  DRAWROOKS();
  DRAWKNIGHTS();
  DRAWBISHOPS();
  DRAWQUEENS();
  DRAWKINGS();
  CURRENTPLAYER = 1;
  DRAWCONTROLPANEL();
  DRAWPLAYERSINFO();
  DRAWCREDITS();
  POINTER = {3, 3};
  POINTERCOLOR = PLAYER1POINTERCOLOR;
  if (MSUCCESS) {
    SHOWMOUSEPOINTER();
    RESTRICTMOUSE(BOARD);
  }
}
