// The play menu with its help pages, and the DOS shell.
#pragma once

// Expects graphics mode; returns in graphics mode with the request flags set as chosen
// (SAVE, LOAD, EDIT, GODOS or HALTPROGRAM), the board redrawn unless DIP or EDIT is set.
void SHOWMENU();
// Pages through the help file; returns in text mode with the screen not cleared.
void SHOWHELPSCREEN();
// Leaves graphics mode, runs the command interpreter and returns in text mode.
void GODOSSHELL();
// The menu's own variables as at program start.
void PLAYMENUPOWERON();
