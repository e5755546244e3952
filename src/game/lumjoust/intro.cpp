// Adapter detection and the intro: a picture for the adapter, then the music.
#include <cstdint>

#include "lasgraph/graphics.h"
#include "lasgraph/state.h"
#include "lumjoust/intro.h"
#include "pc/crt/crt.h"
#include "pc/dos/dos.h"
#include "pc/graph/graph.h"
#include "pc/machine/seam/halt.h"
#include "pc/machine/devices/memory.h"
#include "sbcmf/sbcmf.h"

// The CGA picture file is one image of the video memory at B800h:0000h.
constexpr uint16_t SCREENSIZE = 16512;

void GETGRAPHICS() {
  int DRIVER = graph::DETECT, MODE = 0;
  graph::DETECTGRAPH(DRIVER, MODE);
  GD = int16_t(DRIVER);
  GM = int16_t(MODE);
  if (GD == 5 || GD == 7 || GD == 10) {  // monochrome: the game needs colour
    crt::CLRSCR();
    crt::WRITELN("Error... That graphics  adapter is  NOT  suppoted by");
    crt::WRITELN("         this program because of It's lack of color.");
    machine::halt(0);
  }
}

// The EGA and VGA pictures are programs that show themselves; they run under .EXE only.
// A game directory that cannot be written refuses the rename (access denied): the picture
// program is then started under its own name, and the refusal is not left pending, where
// it would stop the start-up as a missing file does. Any other failure stays pending.
static void RUNPICTURE(const char* DATNAME, const char* EXENAME) {
  dos::FILE FILENAME;
  dos::ASSIGN(FILENAME, DATNAME);
  dos::RENAME(FILENAME, EXENAME);
  const int REFUSED = dos::IORESULT();
  if (REFUSED == 5) {
    dos::EXEC(DATNAME, " ");
    return;
  }
  if (REFUSED != 0) dos::set_error_if_clear(REFUSED);
  dos::EXEC(EXENAME, " ");
  dos::ASSIGN(FILENAME, EXENAME);
  dos::RENAME(FILENAME, DATNAME);
}

void LOADINTROSCREEN() {
  switch (GD) {
    case 1: case 2: case 8: {
      INITGRAPHICS(GD, GM);
      auto& SCREENLOADADDRESS =
          *reinterpret_cast<uint8_t(*)[SCREENSIZE]>(&machine::MEM(0xB800, 0x0000));
      dos::FILE SCREENFILENAME;
      dos::ASSIGN(SCREENFILENAME, "LUMCGA.DAT");
      dos::RESET(SCREENFILENAME, SCREENSIZE);
      dos::BLOCKREAD(SCREENFILENAME, SCREENLOADADDRESS, 1);
      dos::CLOSE(SCREENFILENAME);
      while (!crt::KEYPRESSED()) {
      }
      char GOTKEY = crt::READKEY();
      (void)GOTKEY;  // any key ends the picture
      break;
    }
    case 3: case 4: RUNPICTURE("LUMEGA.DAT", "LUMEGA.EXE"); break;
    case 9: case 6: RUNPICTURE("LUMVGA.DAT", "LUMVGA.EXE"); break;
    default: break;  // no picture
  }

  if (MUSIC) {
    uint16_t A = PLAYCMFFILE("LUMMUSIC.DAT");  // until its end or a key; the key stays
    if (A != 0) MUSIC = false;
  }
  // The key stays waiting: the new-game menu discards it.
  if (!MUSIC) {
    while (!crt::KEYPRESSED()) {
    }
  }
}
