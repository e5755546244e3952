// The installation check: every data and document file must be in the current directory.
#include <string>

#include "lasgraph/graphics.h"
#include "lasgraph/state.h"
#include "lummenu/install.h"
#include "pc/crt/crt.h"
#include "pc/dos/dos.h"
#include "pc/machine/seam/halt.h"

// The intro screen of the current adapter; none for an adapter without one (and at
// start-up, before the adapter is detected).
static std::string INTROSCREENNAME() {
  switch (GD) {
    case 1: case 2: case 8: return "LUMCGA.DAT";
    case 3: case 4: return "LUMEGA.DAT";
    case 9: case 6: return "LUMVGA.DAT";
    default: return "";
  }
}

static std::string FILENAMEOF(uint8_t FILEN) {
  switch (FILEN) {
    case 1: return "LUMHELP.DAT";
    case 2: return INTROSCREENNAME();
    case 3: return "LUMJOUST.DOC";
    case 4: return "LUMJOUST.TXT";
    case 5: return "LUMORDER.TXT";
    case 6: return "LUMMUSIC.DAT";
    default: return "";
  }
}

void FILEGONE(uint8_t FILEN) {
  crt::CLRSCR();
  BEEP(1000, 100, true);
  crt::WRITE("Lumenjoust can not find ");
  crt::WRITE(FILENAMEOF(FILEN));
  crt::WRITELN(" in the current directory...");
  crt::WRITELN();
  crt::WRITELN("TRY THIS:");
  crt::WRITELN("     Try re-installing Lumenjoust and confirming that all appropriate files are");
  crt::WRITELN("     in it's directory.");
  machine::halt(0);
}

void FINDALLFILES() {
  for (uint8_t FILEN = 1; FILEN <= 6; FILEN++) {
    std::string NAME = FILENAMEOF(FILEN);
    if (NAME.empty()) continue;  // no intro screen to check for this adapter
    dos::FILE F;
    dos::ASSIGN(F, NAME);
    dos::RESET(F, 128);
    dos::CLOSE(F);
    if (dos::IORESULT() != 0) FILEGONE(FILEN);
  }
}
