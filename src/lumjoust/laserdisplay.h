// The display phase of a shot: the beams on the screen with the rising laser sound, the
// destruction of each destroyed piece, and the beams taken off again (left standing after
// a shot that destroyed a king).
#pragma once
#include "lumjoust/beamtable.h"

void SHOWLASERS(const BEAMTABLE& TABLE);
