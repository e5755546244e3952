// The shapes of the text cursor used by all text screens.
#pragma once

void SHOWCURSOR();  // the normal cursor: scan lines 3 to 4
void HIDECURSOR();  // start after end: no cursor
