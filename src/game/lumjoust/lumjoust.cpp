// The main program: start-up in text mode, one game after another until the players
// leave, and the farewell.
#include <string>

#include "lasgraph/graphics.h"
#include "lasgraph/input.h"
#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "lumjoust/changepiece.h"
#include "lumjoust/firelaser.h"
#include "lumjoust/initboard.h"
#include "lumjoust/intro.h"
#include "lumjoust/lumjoust.h"
#include "lummenu/editor.h"
#include "lummenu/editor_boxes.h"
#include "lummenu/install.h"
#include "lummenu/newgame.h"
#include "lummenu/playmenu.h"
#include "lummenu/savegame.h"
#include "lummenu/textcursor.h"
#include "mouselib/mouselib.h"
#include "pc/crt/crt.h"
#include "pc/dos/dos.h"
#include "pc/machine/seam/halt.h"
#include "sbcmf/sbcmf.h"
#include "sbdrive/sbdrive.h"

static int16_t I;               // DOS error of the latest program start
static char T;                  // the key after the mouse warning
static dos::REGISTERS REGS;     // for the video BIOS

static void STARTUP() {
  FINDALLFILES();
  MUSIC = true;
  crt::CLRSCR();
  crt::WRITELN(std::string(80, ' '));
  crt::WRITELN();

  // A copy of the driver left resident by an earlier run goes first.
  dos::EXEC("SBFMDRV.COM", "/U");
  I = int16_t(dos::DOSERROR);

  GETSBFMDRV();
  if (MUSIC) {
    crt::CLRSCR();
    crt::WRITE("Press the return key if drive light turns off here...");
    crt::WRITELN(std::string(26, ' '));
    crt::WRITELN();
    dos::EXEC("SBFMDRV.COM", "");  // loads the driver and leaves it resident
    I = int16_t(dos::DOSERROR);
    if (I != 0) MUSIC = false;
  }

  GETGRAPHICS();
  if (GD == 1 || GD == 8 || GD == 2) {
    crt::WRITELN("WARNING:  Some mouse drivers may not fully work with this game...  If you");
    crt::WRITELN("          expierance difficulties contact me for a possible fix file...");
    crt::WRITELN();
    crt::WRITE("Press any key to continue with game...");
    T = crt::READKEY();
  }

  LOADINTROSCREEN();
  REGS.AH = 0x00;
  REGS.AL = 0x03;  // 80 x 25 colour text
  dos::INTR(0x10, REGS);

  // A file of the intro went missing and no program start helped either.
  if (dos::IORESULT() != 0 && dos::DOSERROR != 0) {
    crt::CLRSCR();
    crt::WRITELN("Lumenjoust has failed to find a file it needs...  Please re-install it from");
    crt::WRITELN("the distribution disks, or read the documentation...");
    crt::WRITELN();
    crt::WRITELN(std::string(49, ' ') + "Thank you");
    crt::WRITELN(std::string(47, ' ') + "Orvel Tamsin");
    machine::halt(0);
  }
}

// One pass per input, until the game ends.
static void TURNLOOP() {
  do {
    ERASEUNDOBUTTON();
    if (!SAVE) {  // a save keeps the colours for one pass
      POINTERCOLOR = CURRENTPLAYER == 1 ? PLAYER1POINTERCOLOR : PLAYER2POINTERCOLOR;
      PLAYERCOLOR = CURRENTPLAYER == 1 ? PLAYER1COLOR : PLAYER2COLOR;
    }
    if (MOVED) DRAWPOINTER(POINTER.X, POINTER.Y, POINTERCOLOR);
    OLDPOINTER = POINTER;
    CASEKEYBOARD();

    if (SELECTED || ROTATE) {
      if (PIECEDATA[POINTER.X][POINTER.Y].PLAYER == CURRENTPLAYER) {
        CHANGEPIECE();
      } else {
        BEEP(1000, 100, false);
        NOTYOURTURN();
        crt::NOSOUND();
      }
    }

    if (FIRE) {
      FIRELASER();
      MENU = false;
      CURRENTPLAYER = CURRENTPLAYER == 1 ? 2 : 1;
      DRAWCONTROLPANEL();
    }

    ERASEPOINTER(OLDPOINTER.X, OLDPOINTER.Y);
    if (QUIT) POINTER = OLDPOINTER;
    DIP = false;
    if (!SKIP) MENU = false;
    if (MENU) SHOWMENU();

    // A game between two machines that ended: the player is told, and may save here.
    if (!LINKENDED.empty()) {
      SHOWLINKENDED();
      SKIP = false;
      DIP = true;
      INITGRAPHICS(GD, GM);
      DOBOARD();
    }

    // A game between two machines: what would change this side only is refused.
    if (!LINKNOTICE.empty() && (GODOS || LOAD || EDIT)) {
      REFUSEONLINK();
      GODOS = LOAD = EDIT = false;
      DIP = true;
      INITGRAPHICS(GD, GM);
      DOBOARD();
    }

    if (GODOS || SAVE || LOAD) {
      if (GODOS) GODOSSHELL();
      if (SAVE) SAVEGAME();
      if (LOAD) LOADGAME();
      DIP = true;
      INITGRAPHICS(GD, GM);
      DOBOARD();
      EDIT = false;
    }

    if (EDIT) EDITBOARD();
  } while (!HALTPROGRAM && !GAMEOVER);
}

static void SHUTDOWN() {
  // Only when no board was ever set up: drawing the rooks clears MUSIC.
  if (MUSIC) {
    crt::CLRSCR();
    crt::WRITELN("Now de-installing SBFMDRV.COM origanilly from Creative Lab's Sound Blaster Disk");
    crt::WRITELN();
    dos::EXEC("SBFMDRV.COM", "/U");
    I = int16_t(dos::DOSERROR);
  }
  crt::CLRSCR();
  crt::WRITELN("I hope you enjoyed Lumenjoust...");
  crt::WRITELN(std::string(28, ' ') + "-Orvel Tamsin");
  SHOWCURSOR();
  machine::halt(0);
}

void LUMENJOUSTGAME() {
  // The modules start up before the main block: the FM synthesiser, then the music.
  INITSBDRIVE();
  INITSBCMF();
  STARTUP();
  do {
    SOUNDON = true;
    GAMEOVER = false;
    EDIT = false;
    MOVED = true;
    ABSOLUTEQUIT = false;
    INITBOARD();
    if (ABSOLUTEQUIT) break;
    TURNLOOP();
    GOGAMEOVER();
  } while (!ABSOLUTEQUIT);
  SHUTDOWN();
}

static void LUMJOUSTPOWERON() {
  I = 0;
  T = 0;
  REGS = {};
}

void GAMEPOWERON() {
  STATEPOWERON();
  LUMJOUSTPOWERON();
  CHANGEPIECEPOWERON();
  EDITORPOWERON();
  EDITBOXESPOWERON();
  NEWGAMEPOWERON();
  PLAYMENUPOWERON();
  SBINSTALLPOWERON();
  MOUSELIBPOWERON();
  SBCMFPOWERON();
  SBDRIVEPOWERON();
}
