// The music-driver check and installer. Placeholder: only the check for a card is done;
// with a card present the driver is taken to be there (the installer dialogue comes
// later).
#include "lasgraph/state.h"
#include "lummenu/install.h"
#include "lummenu/textcursor.h"
#include "pc/crt/crt.h"
#include "sbdrive/sbdrive.h"

void GETSBFMDRV() {
  SHOWCURSOR();
  if (FINDIOADDR() == 0) {
    MUSIC = false;  // no card: no music
    crt::CLRSCR();
    return;
  }
  crt::CLRSCR();
}
