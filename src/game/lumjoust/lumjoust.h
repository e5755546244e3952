// The program: start-up, the game and turn loops, shutdown.
#pragma once

void LUMENJOUSTGAME();
// Every variable of the game, shared or a module's own, back to its value at program
// start (the unit tests start each test so). A module with variables of its own adds its
// power-on here (tests/layers/check_power_on.py holds it to that).
void GAMEPOWERON();
