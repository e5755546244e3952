// The music-driver check and installer: when a Sound Blaster card answers and SBFMDRV.COM
// is not in the current directory, the driver is installed from the card's own disks:
// LHARC.EXE is copied from disk #1 and run to extract SBFMDRV.COM from DRIVER.LZH.
#include <string>

#include "lasgraph/graphics.h"
#include "lasgraph/state.h"
#include "lummenu/install.h"
#include "lummenu/menukeys.h"
#include "lummenu/textcursor.h"
#include "pc/crt/crt.h"
#include "pc/dos/dos.h"
#include "sbdrive/sbdrive.h"

// The installer's state, locals of GETSBFMDRV shared with its steps.
static char DRIVE;          // 'A' or 'B'
static char T;              // the last key
static int32_t SIZE;        // total bytes of the disk in DRIVE
static bool RETRY, STOP;    // the disk #1 prompt again; the dialogue ends
static int32_t B;           // bytes of the archiver copied so far
static dos::FILE FILENAME;  // the file on the floppy
static dos::FILE FILENAME2; // the copy "Lharc.exe" in the current directory


static char UPCASE(char C) { return (C >= 'a' && C <= 'z') ? char(C - 'a' + 'A') : C; }

static void DISCARDKEYS() {
  while (crt::KEYPRESSED()) crt::READKEY();
}

// A key; an extended key counts by its second code.
static char READEXTENDED() {
  char C = crt::READKEY();
  if (C == 0) C = crt::READKEY();
  return C;
}

// The cancel notice on the bottom row; the cursor goes to the row above it.
static void DISPLAYBOTTOM() {
  HIDECURSOR();
  crt::GOTOXY(1, 24);
  crt::WRITELN(std::string(70, ' '));
  crt::DELAY(100);
  crt::GOTOXY(1, 25);
  crt::WRITE("AT ANY TIME PRESS ESC TO CANCEL INSTALLATION OF SB or SBpro SOUND");
  crt::GOTOXY(1, 24);
  SHOWCURSOR();
}

// The question, on rows 3 to 7 below whatever stands on rows 1 and 2.
static void SHOWQUESTION() {
  crt::WRITELN("Lumenjoust has NOT found the Sound Blaster/PRO file SBFMDRV.COM...");
  crt::WRITELN();
  crt::WRITE("Would you like Lumenjoust to automatically install it?  (Y/n) ");
  crt::GOTOXY(1, 7);
  crt::WRITE("If you select \"No\" then Sound Blaster Music will NOT be played!");
  crt::GOTOXY(64, 5);
}

// The drive prompt; false when the player cancels.
static bool CHOOSEDRIVE() {
  crt::CLRSCR();
  DISPLAYBOTTOM();
  crt::GOTOXY(1, 1);
  crt::WRITE("Select drive to put Sound Blaster distribution disks into (A or B)  ");
  do {
    crt::GOTOXY(70, 1);
    DISCARDKEYS();
    T = UPCASE(crt::READKEY());
    if (T == 0) T = crt::READKEY();
    if (T != 'A' && T != 'B' && T != ESC) BEEP(1000, 100, true);
  } while (T != 'A' && T != 'B' && T != ESC);
  if (T == ESC) return false;
  DRIVE = T;
  crt::WRITELN(std::string(1, DRIVE));
  crt::WRITELN();
  return true;
}

// The disk #1 prompt until the archiver can be opened on the floppy, with the copy in
// the current directory created; false when the player cancels.
static bool OPENDISK1() {
  do {
    RETRY = false;
    if (crt::WHEREY() == 25) DISPLAYBOTTOM();
    crt::WRITE(std::string("Insert SB or SBpro Disk #1 in drive ") + DRIVE + ": and press a key.");
    DISCARDKEYS();
    T = READEXTENDED();
    crt::WRITELN();
    if (T == ESC) return false;
    SIZE = int32_t(dos::DISKSIZE(uint8_t(DRIVE - 'A' + 1)));
    dos::ASSIGN(FILENAME2, "Lharc.exe");
    dos::REWRITE(FILENAME2, 1);
    dos::ASSIGN(FILENAME, std::string(1, DRIVE) + ":\\LHARC.EXE");
    dos::RESET(FILENAME, 1);
    if (dos::IORESULT() != 0) {
      dos::CLOSE(FILENAME2);
      dos::CLOSE(FILENAME);
      dos::IORESULT();  // the floppy's file was never open: that is no new failure
      BEEP(1000, 100, true);
      RETRY = true;
    }
  } while (RETRY);
  return true;
}

static void COPYLHARC() {
  if (crt::WHEREY() == 25) DISPLAYBOTTOM();
  crt::WRITE("Copying LHARC.EXE to hard drive...   Please wait...");
  static uint8_t BUF[4096];
  uint16_t NUMREAD = 0, NUMWRITTEN = 0;
  B = 0;
  do {
    dos::BLOCKREAD(FILENAME, BUF, sizeof BUF, &NUMREAD);
    dos::BLOCKWRITE(FILENAME2, BUF, NUMREAD, &NUMWRITTEN);
    B += NUMWRITTEN;
  } while (NUMREAD != 0 && NUMWRITTEN == NUMREAD);
  dos::CLOSE(FILENAME);
  dos::CLOSE(FILENAME2);
}

// Runs the archiver on the archive of the chosen drive.
static void DECOMPRESS() {
  crt::WRITELN();
  crt::WRITELN("Now decompressing SBFMDRV.COM...   Please wait...");
  crt::GOTOXY(1, 25);
  crt::WRITE(std::string(70, ' '));
  dos::EXEC("LHARC.EXE", std::string("e ") + DRIVE + ":DRIVER SBFMDRV.COM");
  crt::CLRSCR();
}

// The disk #2 prompt until the archive is found, then the archiver runs; false when the
// player cancels (the copied archiver is deleted then).
static bool DISK2() {
  for (;;) {
    crt::WRITELN();
    if (crt::WHEREY() == 25) DISPLAYBOTTOM();
    crt::WRITE(std::string("Insert SB or SBpro Disk #2 in drive ") + DRIVE + ": and press a key.");
    DISCARDKEYS();
    T = READEXTENDED();
    if (T == ESC) {
      dos::ERASE(FILENAME2);
      return false;
    }
    dos::ASSIGN(FILENAME, std::string(1, DRIVE) + ":\\DRIVER.LZH");
    dos::RESET(FILENAME);
    dos::CLOSE(FILENAME);
    if (dos::IORESULT() == 0) break;
    BEEP(1000, 100, true);
  }
  DECOMPRESS();
  return true;
}

// A disk of no known set: the notice, and the copy goes again.
static void INVALIDDRIVE() {
  crt::CLRSCR();
  BEEP(1000, 100, false);
  crt::TEXTCOLOR(31);
  crt::WRITELN("Invalid Drive letter...");
  crt::TEXTCOLOR(7);
  crt::WRITELN();
  crt::NOSOUND();
  dos::ERASE(FILENAME2);
}

void GETSBFMDRV() {
  SHOWCURSOR();
  RETRY = false;
  STOP = true;
  if (FINDIOADDR() == 0) {
    MUSIC = false;  // no card: no music
    crt::CLRSCR();
    return;
  }
  dos::ASSIGN(FILENAME, "SBFMDRV.COM");
  dos::RESET(FILENAME);
  dos::CLOSE(FILENAME);
  if (dos::IORESULT() == 0) {  // the driver is there
    crt::CLRSCR();
    return;
  }

  crt::CLRSCR();
  crt::WRITELN();
  crt::WRITELN();
  bool INSTALLED = false;
  do {
    STOP = true;
    SHOWQUESTION();
    DISCARDKEYS();
    T = UPCASE(crt::READKEY());
    if (T != 'Y' && T != ENTER) break;
    if (!CHOOSEDRIVE() || !OPENDISK1()) break;
    COPYLHARC();
    if (SIZE > 600000 && SIZE < 800000) {  // one 720 KB disk holds both
      DECOMPRESS();
      INSTALLED = true;
    } else if (SIZE > 300000 && SIZE < 400000) {  // the archive is on 360 KB disk #2
      INSTALLED = DISK2();
    } else {
      INVALIDDRIVE();
      STOP = false;
    }
  } while (!STOP);

  if (INSTALLED) {
    dos::ERASE(FILENAME2);
    crt::WRITELN("Installation of sound driver complete...");
  }
  // Whether SBFMDRV.COM is there now, the driver load of start-up finds out.
  crt::CLRSCR();
}

void SBINSTALLPOWERON() {
  DRIVE = T = 0;
  SIZE = B = 0;
  RETRY = STOP = false;
  FILENAME = {};
  FILENAME2 = {};
}
