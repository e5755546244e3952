// The mouse driver interface. Every service goes through the one register record REG,
// which keeps between calls whatever the last one left in it; each call sets only the
// registers its function reads.
#include "mouselib/mouselib.h"

#include "pc/dos/dos.h"

namespace {
dos::REGISTERS REG;
constexpr uint8_t MOUSEINT = 0x33;
}  // namespace

void INITMOUSE(bool& SUCCESSFUL, uint8_t& BUTTONS) {
  REG.AX = 0;
  dos::INTR(MOUSEINT, REG);
  if (REG.AX == 0xFFFF) {
    SUCCESSFUL = true;
    BUTTONS = REG.BL;
  } else if (REG.AX == 0) {
    SUCCESSFUL = false;
    BUTTONS = 0;
  }
}

// Without a driver the vector is empty and the call does nothing.
void SHOWMOUSEPOINTER() {
  REG.AX = 1;
  dos::INTR(MOUSEINT, REG);
}

void HIDEMOUSEPOINTER() {
  REG.AX = 2;
  dos::INTR(MOUSEINT, REG);
}

void GETMOUSEPOSITIONANDBUTTONSTATUS(uint8_t& BUTTONSTATUS, uint16_t& X, uint16_t& Y) {
  REG.AX = 3;
  dos::INTR(MOUSEINT, REG);
  BUTTONSTATUS = REG.BL;
  X = REG.CX;
  Y = REG.DX;
}

void SETMOUSEPOSITION(uint16_t X, uint16_t Y) {
  REG.AX = 4;
  REG.CX = X;
  REG.DX = Y;
  dos::INTR(MOUSEINT, REG);
}

void SETMOUSELIMITS(uint16_t X1, uint16_t Y1, uint16_t X2, uint16_t Y2) {
  REG.AX = 7;
  REG.CX = X1;
  REG.DX = X2;
  dos::INTR(MOUSEINT, REG);
  REG.AX = 8;
  REG.CX = Y1;
  REG.DX = Y2;
  dos::INTR(MOUSEINT, REG);
}

void MOUSELIBPOWERON() { REG = {}; }
