// The key codes the menus and their entry fields read: ordinary characters as READKEY
// gives them, and for an extended key the second code that follows its 0.
#pragma once

constexpr char BACKSPACE = 8, ENTER = 13, ESC = 27;
// Second codes: the cursor keys and F1.
constexpr char UPKEY = 72, DOWNKEY = 80, F1KEY = 59;
// Second codes: the play menu's hot keys, Alt with S, L, E, B, T, C and Q (Alt+Q also
// leaves the new-game menu).
constexpr char SAVEKEY = 31, LOADKEY = 38, EDITKEY = 18, BEEPKEY = 48, MODEMKEY = 20,
               SHELLKEY = 46, ALTQ = 16;
