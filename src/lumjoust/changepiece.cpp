// The move and rotation rules. Placeholder: a selection is not carried out yet; the board
// stays as it was and the turn does not pass.
#include "lumjoust/changepiece.h"

void CHANGEPIECE() {}
