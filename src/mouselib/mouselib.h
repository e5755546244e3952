// The mouse driver interface (interrupt 33h).
#pragma once
#include <cstdint>

// Resets the driver; SUCCESSFUL tells whether one answered, BUTTONS how many buttons.
void INITMOUSE(bool& SUCCESSFUL, uint8_t& BUTTONS);
void SHOWMOUSEPOINTER();
void HIDEMOUSEPOINTER();
