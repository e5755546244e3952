// The program: start-up, the game and turn loops, shutdown.
#pragma once

void LUMENJOUSTGAME();
