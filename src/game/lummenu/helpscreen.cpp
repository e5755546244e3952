// The help pages: the help file is shown a screenful of 23 rows at a time, each byte
// combined with the help key again before it is written.
#include <cstdint>

#include "lummenu/helpkey.h"
#include "lummenu/menukeys.h"
#include "lummenu/playmenu.h"
#include "pc/crt/crt.h"
#include "pc/dos/dos.h"

// A key, an extended key counting by its second code.
static char WAITFORKEY() {
  char GOTKEY = crt::READKEY();
  if (GOTKEY == 0) GOTKEY = crt::READKEY();
  return GOTKEY;
}

// The help file went missing after the start-up check, or cannot be read.
static void HELPNOTICE() {
  crt::CLRSCR();
  crt::WRITELN("NOTICE:  Help was NOT available...");
  crt::WRITELN("CAUSES:  LUMHELP.DAT was probably not in current directory...");
  crt::WRITELN("         LUMHELP.DAT could NOT be read...");
  crt::GOTOXY(1, 25);
  crt::WRITE("Press any key to continue with game...");
  WAITFORKEY();
}

void SHOWHELPSCREEN() {
  dos::FILE HELPFILE;
  uint8_t LETTER = 0;
  char GOTKEY = 0;
  bool FAILED = false;

  crt::CLRSCR();
  dos::ASSIGN(HELPFILE, "LUMHELP.DAT");
  dos::RESET(HELPFILE, 1);
  if (dos::IORESULT() != 0) {
    HELPNOTICE();
    return;
  }

  do {
    // A page: until the cursor reaches row 24 or the file ends (an empty file has no
    // character to read at all).
    while (crt::WHEREY() < 24 && !dos::EOF_(HELPFILE)) {
      dos::BLOCKREAD(HELPFILE, &LETTER, 1);
      if (dos::IORESULT() != 0) {
        FAILED = true;
        break;
      }
      crt::WRITE(char(LETTER ^ HELPKEY));
    }
    if (FAILED) break;

    crt::GOTOXY(1, 25);
    if (!dos::EOF_(HELPFILE)) {
      crt::TEXTCOLOR(15);
      crt::WRITE("Press any key to see next page or ESC to retrun to menu...");
      crt::TEXTCOLOR(7);
      GOTKEY = WAITFORKEY();
      crt::CLRSCR();
    }
  } while (!dos::EOF_(HELPFILE) && GOTKEY != ESC);

  if (dos::IORESULT() != 0) FAILED = true;  // the file's size or place could not be had
  dos::CLOSE(HELPFILE);
  if (dos::IORESULT() != 0) FAILED = true;
  if (FAILED) {
    HELPNOTICE();
    return;
  }

  if (GOTKEY != ESC) {
    crt::GOTOXY(1, 25);
    crt::TEXTCOLOR(15);
    crt::WRITE("Press any key to return to menu...");
    crt::TEXTCOLOR(7);
    WAITFORKEY();
  }
}
