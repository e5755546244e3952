// The DOS shell. Placeholder: no shell is run yet.
#include "lummenu/playmenu.h"

void GODOSSHELL() {}
