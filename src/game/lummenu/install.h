// The installation check and the sound-driver installer.
#pragma once
#include <cstdint>

// Returns only when every installation file is present; otherwise FILEGONE ends the run.
void FINDALLFILES();
// Tells which file (FILEN 1..6) is missing and ends the program with exit code 0.
[[noreturn]] void FILEGONE(uint8_t FILEN);
// Checks for the music driver when a Sound Blaster card is present and offers to install
// it; may clear MUSIC. Leaves a cleared text screen.
void GETSBFMDRV();
// The installer's own variables as at program start.
void SBINSTALLPOWERON();
