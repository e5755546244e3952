// The laser.
#pragma once

// Fires the current player's laser from the king; clears FIRE when done.
void FIRELASER();
