// The DOS shell: the command interpreter runs on the text screen until the player types
// EXIT, with a cursor of its own as a reminder.
#include <string>

#include "lummenu/playmenu.h"
#include "lummenu/textcursor.h"
#include "pc/crt/crt.h"
#include "pc/dos/dos.h"
#include "pc/graph/graph.h"

void GODOSSHELL() {
  graph::RESTORECRTMODE();
  crt::WRITELN("Lumenjoust Dos Shell...");
  crt::WRITELN(std::string("   Type ") + "\"EXIT\"" + " to return to Lumenjoust");
  crt::WRITELN();
  crt::WRITELN();
  crt::WRITELN("NOTICE:  The cursor change is there as a reminder that you are in the ");
  crt::WRITELN("         Lumenjoust Dos Shell mode...");

  dos::REGISTERS REGS;
  REGS.AH = 0x01;
  REGS.CH = 0;  // a block over the upper half of the character cell
  REGS.CL = 3;
  dos::INTR(0x10, REGS);

  dos::EXEC("COMMAND.COM", "");
  if (dos::DOSERROR != 0) {
    crt::CLRSCR();
    crt::WRITELN("NOTICE:  Dos Shell was NOT successfull...");
    crt::WRITELN("CAUSES:  COMMAND.COM was probably not in current directory...");
    crt::WRITELN("         Insufficient memory (Take out some TSR's)");
    crt::GOTOXY(1, 25);
    crt::WRITE("Press any key to continue with game...");
    crt::READKEY();
  }
  SHOWCURSOR();
}
