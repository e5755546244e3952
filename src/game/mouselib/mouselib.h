// The mouse driver interface: the six services of the resident driver behind interrupt 33h.
// Coordinates are the driver's virtual screen coordinates.
#pragma once
#include <cstdint>

// Resets the driver; SUCCESSFUL tells whether one answered, BUTTONS how many buttons.
void INITMOUSE(bool& SUCCESSFUL, uint8_t& BUTTONS);
void SHOWMOUSEPOINTER();
void HIDEMOUSEPOINTER();
// BUTTONSTATUS: bit 0 left, bit 1 right, bit 2 middle button down.
void GETMOUSEPOSITIONANDBUTTONSTATUS(uint8_t& BUTTONSTATUS, uint16_t& X, uint16_t& Y);
void SETMOUSEPOSITION(uint16_t X, uint16_t Y);
// Confines the pointer to X1..X2, Y1..Y2.
void SETMOUSELIMITS(uint16_t X1, uint16_t Y1, uint16_t X2, uint16_t Y2);
// The register record as at program start.
void MOUSELIBPOWERON();
