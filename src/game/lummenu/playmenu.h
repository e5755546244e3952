// The play menu with its help pages, and the DOS shell.
#pragma once
#include <string>

// Expects graphics mode; returns in graphics mode with the request flags set as chosen
// (SAVE, LOAD, EDIT, GODOS or HALTPROGRAM), the board redrawn unless DIP or EDIT is set.
void SHOWMENU();
// Pages through the help file; returns in text mode with the screen not cleared.
void SHOWHELPSCREEN();
// Leaves graphics mode, runs the command interpreter and returns in text mode.
void GODOSSHELL();
// The menu's own variables as at program start.
void PLAYMENUPOWERON();

// A game between two machines, set from outside while the link is up (empty otherwise):
// the line the Modem entry shows in place of its notice. While it is set, Load, Edit and
// the Dos Shell, which would change one side only, are refused (REFUSEONLINK).
extern std::string LINKNOTICE;
// The notice of that refusal, as a text screen; returns in text mode.
void REFUSEONLINK();
// The notice that the game between two machines ended (LINKENDED says why), with the
// offer to save the game here; clears LINKENDED and returns in text mode.
void SHOWLINKENDED();
