// The rules of the laser: what the piece in a square does to a beam that has just entered
// it. They act on the beam table alone and draw nothing.
#pragma once
#include <cstdint>

#include "lumjoust/beamtable.h"

// Applies the rules for beam BEAM, which has entered square (I[BEAM], J[BEAM]) going
// OLDDIR[BEAM] and whose last point lies on the square's far edge, to the cell's PIECE and
// PIECEDIR (its ROTATION). May set DESTROY[BEAM] or QUITLASER, change DIR[BEAM], move the
// last point to the piece's mirror, and add a beam.
void PIECERULES(BEAMTABLE& TABLE, int BEAM, uint8_t PIECE, uint8_t PIECEDIR, bool& QUITLASER);
