// Clearing the beam table at the start of a shot.
#include "lumjoust/beamtable.h"

void CLEARBEAMTABLE(BEAMTABLE& TABLE) { TABLE = BEAMTABLE{}; }
