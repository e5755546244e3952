// The control panel, the players' panel, the message strip and the game-over screen.
#pragma once

void DRAWCONTROLPANEL();
void ERASEUNDOBUTTON();
void DRAWPLAYERSINFO();
void DRAWCREDITS();
void NOTYOURTURN();
// Shows the end of the game, waits for a key and goes back to text mode.
void GOGAMEOVER();
