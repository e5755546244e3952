// The file name entry of the save and load screens.
#include <string>

#include "lasgraph/graphics.h"
#include "lummenu/menukeys.h"
#include "lummenu/savegame.h"
#include "pc/crt/crt.h"

constexpr size_t FILENAMELENGTH = 8;  // the name part of a DOS file name
constexpr int FIELDROW = 3;

void FILEBEEP() { BEEP(1000, 100, true); }

static bool NAMECHARACTER(char C) { return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z'); }

void ENTERFILENAME(int FIELDCOLUMN, std::string& FILESTR, bool& ABORTED) {
  FILESTR.clear();
  ABORTED = false;
  crt::GOTOXY(FIELDCOLUMN, FIELDROW);
  for (;;) {
    // An extended key beeps for its first code; its second code then comes as a
    // character of its own.
    char GOTKEY = crt::READKEY();
    if (GOTKEY >= 'a' && GOTKEY <= 'z') GOTKEY = char(GOTKEY - 'a' + 'A');
    if (!NAMECHARACTER(GOTKEY) && GOTKEY != ENTER && GOTKEY != BACKSPACE && GOTKEY != ESC) {
      FILEBEEP();
      continue;
    }

    if (NAMECHARACTER(GOTKEY)) {
      if (FILESTR.size() == FILENAMELENGTH) {
        FILEBEEP();
      } else {
        FILESTR += GOTKEY;
        crt::WRITE(GOTKEY);
        crt::WRITE(".LMJ");  // the extension moves right as the name grows
        crt::GOTOXY(FIELDCOLUMN + int(FILESTR.size()), FIELDROW);
      }
    } else if (GOTKEY == BACKSPACE) {
      if (FILESTR.empty()) {
        FILEBEEP();
      } else {
        FILESTR.pop_back();
        crt::GOTOXY(FIELDCOLUMN + int(FILESTR.size()), FIELDROW);
        crt::WRITE(".LMJ ");  // the blank wipes the old last position
        crt::GOTOXY(FIELDCOLUMN + int(FILESTR.size()), FIELDROW);
      }
    } else if (GOTKEY == ENTER) {
      if (FILESTR.empty())
        FILEBEEP();
      else
        return;
    } else {  // Esc
      FILEBEEP();
      ABORTED = true;
      return;
    }
  }
}
