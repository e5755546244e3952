// The control panel, the players' panel, the kill tally, the message strip and the
// game-over screen.
#pragma once
#include <cstdint>

// The four command buttons in the current player's colour.
void DRAWCONTROLPANEL();
// Empty (black) second and third buttons: the command is not available.
void ERASEROTATEBUTTON();
void ERASEUNDOBUTTON();
// Both names and both "Kills:" labels.
void DRAWPLAYERSINFO();
// Counts a kill of kind PIECE for PLAYER (or takes one back with DELETEPIECE) and redraws
// its tally slot; NOCHANGE only redraws it. PIECE 0 changes nothing.
void UPDATEKILLS(uint8_t PIECE, uint8_t PLAYER, bool DELETEPIECE, bool NOCHANGE);
// The message strip: the credits line, or the warning about a wrong piece.
void DRAWCREDITS();
void NOTYOURTURN();
// The message strip as LINKSTRIP asks (a game between two machines).
void SHOWLINKSTRIP();
// Shows the end of the game, waits for a key and goes back to text mode.
void GOGAMEOVER();
