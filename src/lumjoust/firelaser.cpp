// The laser. Placeholder: no beam is traced yet; the shot only ends.
#include "lasgraph/state.h"
#include "lumjoust/firelaser.h"

void FIRELASER() { FIRE = false; }
