// The mouse driver interface. Placeholder: no driver is asked yet, so no mouse is found
// and the game is played with the keyboard.
#include "mouselib/mouselib.h"

void INITMOUSE(bool& SUCCESSFUL, uint8_t& BUTTONS) {
  SUCCESSFUL = false;
  BUTTONS = 0;
}

void SHOWMOUSEPOINTER() {}
void HIDEMOUSEPOINTER() {}
