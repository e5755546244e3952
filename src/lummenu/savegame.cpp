// Saved games. Placeholder: nothing is saved or loaded yet; only the flag every save and
// load clears at its end is cleared.
#include "lasgraph/state.h"
#include "lummenu/savegame.h"

void SAVEGAME() { EDIT = false; }
void LOADGAME() { EDIT = false; }
