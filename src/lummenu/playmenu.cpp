// The play menu. Placeholder: no menu is shown yet and nothing is chosen.
#include "lummenu/playmenu.h"

void SHOWMENU() {}
