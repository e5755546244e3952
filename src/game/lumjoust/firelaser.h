// The laser.
#pragma once

// Fires the current player's laser from the king: traces the shot, shows it and clears
// FIRE. Without a king of the current player nothing is fired.
void FIRELASER();
