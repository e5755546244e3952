// Graphics set-up, board layout and colours, the grid, and the speaker beep.
#pragma once
#include <cstdint>

// Enters graphics mode for DRIVER and recomputes BOXSIZE, GRIDSTARTX, GRIDSTARTY and the
// colour scheme.
void INITGRAPHICS(int16_t DRIVER, int16_t MODE);
// Draws the board grid (and the editor's tray columns while EDIT is set).
void BUILDGRID();

// A speaker tone of FREQ Hz for DEL ms while SOUNDON is set; with STOPSOUND false the
// tone goes on sounding after the return.
void BEEP(int16_t FREQ, int16_t DEL, bool STOPSOUND);
void CHANGE(bool& WHAT);
