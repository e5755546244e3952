// The listing of the saved games on the save and load screens: up to 90 names, sorted,
// right-aligned in five columns of 18.
#include <string>
#include <utility>

#include "lummenu/savegame.h"
#include "pc/crt/crt.h"
#include "pc/dos/dos.h"

constexpr int MAXNAMES = 90;
constexpr int NAMESPERCOLUMN = 18, COLUMNWIDTH = 15, FIRSTROW = 7;

void SHOWDIRECTORY(bool& ANYFILES) {
  std::string DIR[MAXNAMES];
  ANYFILES = true;
  dos::SEARCHREC S;
  dos::FINDFIRST("*.LMJ", dos::ARCHIVE, S);  // ordinary files only
  if (dos::DOSERROR != 0) {
    ANYFILES = false;
    return;
  }

  // Five at a time; after a group that passes 85 there is no room for another.
  int COUNT = 0;
  do {
    for (int I = 1; I <= 5; I++) {
      if (dos::DOSERROR == 0) {
        DIR[COUNT++] = S.NAME;
        dos::FINDNEXT(S);
      }
    }
  } while (dos::DOSERROR == 0 && COUNT <= 85);

  // All names end in ".LMJ", so two of them always differ before the shorter one ends.
  for (int PASS = 1; PASS < COUNT; PASS++)
    for (int I = 0; I + PASS < COUNT; I++)
      if (DIR[I] > DIR[I + 1]) std::swap(DIR[I], DIR[I + 1]);

  for (int I = 0; I < COUNT; I++) {
    crt::GOTOXY(1 + (I / NAMESPERCOLUMN) * COLUMNWIDTH, FIRSTROW + I % NAMESPERCOLUMN);
    crt::WRITE(DIR[I], COLUMNWIDTH);
  }
}
