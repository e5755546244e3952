// The play menu with its help pages, and the DOS shell.
#pragma once

// Expects graphics mode; returns in graphics mode with the request flags set as chosen.
void SHOWMENU();
// Leaves graphics mode, runs the command interpreter and returns in text mode.
void GODOSSHELL();
