// The save screen: a prompt for the file name above the listing of the saved games, then
// the game is written to the file.
#include <string>

#include "lasgraph/state.h"
#include "lummenu/savefile.h"
#include "lummenu/savegame.h"
#include "pc/crt/crt.h"
#include "pc/graph/graph.h"

void SAVEGAME() {
  std::string FILESTR;
  bool NOSAVE = false, ANYFILES = false, FAILED = false;
  graph::RESTORECRTMODE();

  crt::WRITELN("Save game?  Press ESC to abort...");
  crt::WRITELN();
  crt::WRITELN("    Please enter filename to save to : .LMJ");
  crt::WRITELN();
  crt::WRITELN("Directory Listing: ");
  crt::WRITELN();

  SHOWDIRECTORY(ANYFILES);
  if (!ANYFILES) {
    crt::GOTOXY(15, 12);
    crt::WRITE("There are no .LMJ files in the current directory...");
  }

  ENTERFILENAME(40, FILESTR, NOSAVE);

  // A saved game of that name is replaced without a question.
  if (!NOSAVE) FAILED = !SAVEGAMEFILE(FILESTR);

  if (FAILED) {
    crt::CLRSCR();
    FILEBEEP();
    crt::WRITELN("NOTICE:  Save FAILED!!!");
    crt::WRITELN("         Disk is probably full...");
    crt::GOTOXY(1, 25);
    crt::WRITE("Press any key to return to current game...");
    crt::READKEY();
  }

  EDIT = false;
}
