// Graphics set-up, board layout and colours, the grid, and the speaker beep.
#pragma once
#include <cstdint>

// Enters graphics mode for DRIVER and recomputes BOXSIZE, GRIDSTARTX, GRIDSTARTY and the
// colour scheme.
void INITGRAPHICS(int16_t DRIVER, int16_t MODE);
// Draws the board grid (and the editor's tray columns while EDIT is set).
void BUILDGRID();
// Fills the interior of square (X, Y) with COLOR, all but its last pixel row and column;
// callers pass 0 to clear it.
void ERASEGRID(int16_t X, int16_t Y, int16_t COLOR);

// A speaker tone of FREQ Hz for DEL ms while SOUNDON is set; with STOPSOUND false the
// tone goes on sounding after the return.
void BEEP(int16_t FREQ, int16_t DEL, bool STOPSOUND);
void CHANGE(bool& WHAT);
