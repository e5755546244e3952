// Saved games. Both expect graphics mode, return in text mode and clear EDIT.
#pragma once
#include <string>

void SAVEGAME();
void LOADGAME();

// Shared by the save and load screens.

// Lists the saved games of the current directory, sorted, from row 7 on; ANYFILES is
// false when there is none.
void SHOWDIRECTORY(bool& ANYFILES);
// The name entry of row 3, its field at column FIELDCOLUMN (where ".LMJ" of the prompt
// stands): up to 8 digits and letters, shown and kept in upper case. Ends with Enter and
// a name in FILESTR, or with Esc, which sets ABORTED.
void ENTERFILENAME(int FIELDCOLUMN, std::string& FILESTR, bool& ABORTED);
// The error beep of these screens: 1000 Hz for 100 ms.
void FILEBEEP();
