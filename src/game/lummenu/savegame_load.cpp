// The load screen: a prompt for the file name above the listing of the saved games, then
// the game is read from the file; a load that fails leaves the game as it was.
#include <string>

#include "lasgraph/state.h"
#include "lummenu/savefile.h"
#include "lummenu/savegame.h"
#include "pc/crt/crt.h"
#include "pc/graph/graph.h"

void LOADGAME() {
  std::string FILESTR;
  bool BADFILE = false, ANYFILES = false;
  // The game as it was, put back when the load fails.
  const DATATYPE TEMPDATA = PIECEDATA;
  const uint8_t TEMPPLAYER = CURRENTPLAYER;
  const std::string TEMPPLR1NM = PLAYER1NAME, TEMPPLR2NM = PLAYER2NAME;
  const KILLSTYPE TEMPKILLS = KILLS;
  graph::RESTORECRTMODE();

  crt::WRITELN("Load game?  Press ESC to abort...");
  crt::WRITELN();
  crt::WRITELN("   Please enter filename to Load from : .LMJ");
  crt::WRITELN();
  crt::WRITELN("Directory Listing: ");
  crt::WRITELN();

  SHOWDIRECTORY(ANYFILES);
  crt::GOTOXY(41, 3);

  if (!ANYFILES) {
    crt::CLRSCR();
    FILEBEEP();
    crt::GOTOXY(22, 12);
    crt::WRITE("***There are no files to load!***");
    crt::GOTOXY(1, 25);
    crt::WRITE("Press any key to return to current game...");
    while (!crt::KEYPRESSED()) {
    }
    crt::READKEY();
    BADFILE = true;
  }

  if (!BADFILE) ENTERFILENAME(41, FILESTR, BADFILE);

  if (!BADFILE && !READGAMEFILE(FILESTR + ".LMJ")) {
    crt::CLRSCR();
    FILEBEEP();
    crt::WRITELN("NOTICE:  Load FAILED!!!");
    crt::WRITELN();
    crt::WRITELN("CAUSES:  File is not on disk...");
    crt::WRITELN("         File is corrupted...");
    crt::WRITELN("         File is not of a recognized data type...");
    crt::GOTOXY(1, 25);
    crt::WRITE("Press any key to return to current game...");
    crt::READKEY();
    PIECEDATA = TEMPDATA;
    CURRENTPLAYER = TEMPPLAYER;
    PLAYER1NAME = TEMPPLR1NM;
    PLAYER2NAME = TEMPPLR2NM;
    KILLS = TEMPKILLS;
  }

  EDIT = false;
}
