// Saved games. Both expect graphics mode, return in text mode and clear EDIT.
#pragma once

void SAVEGAME();
void LOADGAME();
