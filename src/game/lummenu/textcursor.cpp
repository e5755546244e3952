// The text cursor shape, set through the video BIOS (interrupt 10h, function 1).
#include "lummenu/textcursor.h"
#include "pc/dos/dos.h"

static void SETCURSORSHAPE(uint8_t START, uint8_t END) {
  dos::REGISTERS REGS;
  REGS.AH = 0x01;
  REGS.CH = START;
  REGS.CL = END;
  dos::INTR(0x10, REGS);
}

void SHOWCURSOR() { SETCURSORSHAPE(3, 4); }
void HIDECURSOR() { SETCURSORSHAPE(5, 0); }
