// The display phase of a shot: the beams on the screen with the rising laser sound, the
// destruction of each destroyed piece, and the beams taken off again (left standing after
// a shot that destroyed a king).
#pragma once
#include "lumjoust/beamtable.h"

void SHOWLASERS(const BEAMTABLE& TABLE);

// The walk over every run of every beam that both drawing and erasing make, in the
// current write mode and colour. With EMPTYDESTROYED the square of a beam that destroyed
// its piece is emptied after each of that beam's runs.
void WALKLASERS(const BEAMTABLE& TABLE, bool EMPTYDESTROYED);
