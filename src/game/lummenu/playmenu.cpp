// The play menu: eight entries in a box, a bar moved with the cursor keys, and a hot key
// for every entry. It only records what was chosen; the turn loop acts on it.
#include <string>

#include "lasgraph/graphics.h"
#include "lasgraph/input.h"
#include "lasgraph/state.h"
#include "lummenu/menukeys.h"
#include "lummenu/playmenu.h"
#include "lummenu/savegame.h"
#include "lummenu/textcursor.h"
#include "mouselib/mouselib.h"
#include "pc/crt/crt.h"
#include "pc/graph/graph.h"

// Runs the play menu as one key loop over a few shared statics, and shows two text notices for a
// game between two machines. Each accepted key becomes a new bar position in NEWSELECT, a closing
// request, or both; the bar is redrawn before the loop tests GOTCHAR for ESC. Choices leave only
// as global flags. SHOWMENU switches to text mode first and restores graphics and the mouse before
// it returns.
constexpr uint8_t STAYS = 244;  // NEWSELECT: the bar does not move

// The hot key of every entry, for Enter.
static const char HOTKEYS[9] = {0,       F1KEY, SAVEKEY,  LOADKEY,
                                EDITKEY, BEEPKEY,    MODEMKEY, SHELLKEY, ALTQ};

static uint8_t SELECT, NEWSELECT;
// The last key and also the loop's exit signal: steps that handle a key overwrite it with ESC to
// close the menu.
static char GOTCHAR;
static bool GOODKEY;
static uint8_t BUTTON;

// Entry 1 stands on row 8, the first row inside the box. Every text is 23 characters wide, so the
// bar has one length and a redraw covers the old text fully. Colours go back to 7 on 0 for the
// next caller.
static void DRAWMENULINE(uint8_t LINENUMBER, bool REVERSE) {
  HIDECURSOR();
  if (REVERSE) {
    crt::TEXTBACKGROUND(7);
    crt::TEXTCOLOR(0);
  }
  crt::GOTOXY(28, LINENUMBER + 7);
  switch (LINENUMBER) {
    case 1: crt::WRITE("  Help............F1   "); break;
    case 2: crt::WRITE("  Save............Alt S"); break;
    case 3: crt::WRITE("  Load............Alt L"); break;
    case 4: crt::WRITE("  Edit............Alt E"); break;
    case 5:
      crt::WRITE("Beeps");
      // SOUNDON is read at each drawing; the dots differ by one so that ON and OFF come out
      // equally wide.
      crt::WRITE(SOUNDON ? " (ON)........Alt B" : " (OFF).......Alt B");
      break;
    case 6: crt::WRITE(" Modem............*N/A*"); break;
    case 7: crt::WRITE("Dos Shell.........Alt C"); break;
    case 8: crt::WRITE("  Quit............Alt Q"); break;
  }
  crt::WRITELN();
  crt::TEXTBACKGROUND(0);
  crt::TEXTCOLOR(7);
}

static void DRAWMENUSCREEN() {
  crt::GOTOXY(30, 6);
  crt::WRITE("Lumenjoust Play Menu");

  const std::string BARS(25, '\xCD');
  crt::GOTOXY(26, 7);
  crt::WRITE("\xC9" + BARS + "\xBB");
  for (int ROW = 8; ROW <= 15; ROW++) {
    crt::GOTOXY(26, ROW);
    crt::WRITE("\xBA" + std::string(25, ' ') + "\xBA");
  }
  crt::GOTOXY(26, 16);
  crt::WRITE("\xC8" + BARS + "\xBC");

  crt::GOTOXY(26, 17);
  crt::WRITE("Programmer:  Orvel Tamsin");
  crt::GOTOXY(31, 18);
  crt::WRITE("Mirrors, beams and kings");
  crt::GOTOXY(4, 20);
  crt::WRITE("Make SURE you read help (F1) and LUMJOUST.DOC for important information.");

  DRAWMENULINE(1, true);
  for (uint8_t LINE = 2; LINE <= 8; LINE++) DRAWMENULINE(LINE, false);

  crt::GOTOXY(22, 23);
  crt::WRITE("Press ESC to return to current game...");
  crt::GOTOXY(10, 24);
  crt::WRITE("Use Cursor keys to select option or press it's indicated key...");
  // Must match the entry drawn reversed above, or the next move would leave two bars standing.
  SELECT = 1;
}

static bool ACCEPTED(char CODE) {
  switch (CODE) {
    case ESC: case ENTER: case F1KEY: case SAVEKEY: case LOADKEY: case EDITKEY:
    case BEEPKEY: case MODEMKEY: case SHELLKEY: case ALTQ: case UPKEY: case DOWNKEY:
    // 0 has to pass without a beep: it announces an extended key, whose second code is then read
    // and checked as the next key.
    case '8': case '2': case 0:
      return true;
    default:
      return false;
  }
}

std::string LINKNOTICE;

// A notice of a game between two machines: a cleared text screen, a beep, the first row.
static void LINKNOTICESCREEN(const std::string& FIRSTROW) {
  HIDECURSOR();
  graph::RESTORECRTMODE();
  crt::TEXTCOLOR(7);
  crt::CLRSCR();
  BEEP(1000, 100, false);
  crt::WRITELN(FIRSTROW);
}

void REFUSEONLINK() {
  LINKNOTICESCREEN("NOTICE:  Load, Edit and Dos Shell are NOT available in a game between two");
  crt::WRITELN("         machines...  They would change this side only...");
  crt::GOTOXY(1, 25);
  crt::WRITE("Press any key to return to current game...");
  crt::READKEY();
}

void SHOWLINKENDED() {
  LINKNOTICESCREEN("NOTICE:  The game between two machines has ended...");
  // Two rows at most, parted at a blank.
  size_t CUT = LINKENDED.size();
  if (CUT > 70) {
    // A 90-character text with its last blank at or before index 70 at 64 gives a first row of 64
    // characters and a second of 25, from index 65. Without a usable blank the cut falls at 70 and
    // no character is skipped.
    CUT = LINKENDED.rfind(' ', 70);
    if (CUT == std::string::npos || CUT == 0) CUT = 70;
  }
  crt::WRITELN("CAUSES:  " + LINKENDED.substr(0, CUT));
  if (CUT < LINKENDED.size()) {
    const size_t REST = LINKENDED[CUT] == ' ' ? CUT + 1 : CUT;
    crt::WRITELN("         " + LINKENDED.substr(REST, 70));
  }
  crt::WRITELN();
  crt::WRITELN("         The game goes on at this keyboard, both players here...");
  crt::GOTOXY(1, 24);
  crt::WRITE("Press S to save the game here...");
  crt::GOTOXY(1, 25);
  crt::WRITE("Press any other key to return to current game...");
  LINKENDED.clear();
  const char KEY = crt::READKEY();
  if (KEY == 's' || KEY == 'S') {
    // SAVEGAME writes its prompt from the cursor on, while the name entry uses fixed row 3, so the
    // cursor must be back at the top.
    crt::CLRSCR();
    SAVEGAME();
  }
}

static void SHOWMODEMNOTICE() {
  crt::GOTOXY(3, 1);
  BEEP(1000, 0, false);
  crt::TEXTCOLOR(15);
  // Blanking all 75 columns removes a longer earlier notice, and the pause makes a repeated one
  // visibly flash.
  crt::WRITELN(std::string(75, ' '));
  crt::DELAY(100);
  crt::NOSOUND();
  crt::GOTOXY(3, 1);
  if (LINKNOTICE.empty())
    crt::WRITELN("MODEM SUPPORT IS CURRENTLY UNAVAILABLE...  LOOK FOR IT IN LATER VERSIONS...");
  else
    crt::WRITELN(LINKNOTICE.substr(0, 75));
  while (crt::KEYPRESSED()) crt::READKEY();
  GOTCHAR = 1;  // the menu stays
  crt::TEXTCOLOR(7);
  NEWSELECT = 6;
}

// A closing request: the bar moves to its entry, then the menu closes.
static void CHOOSE(bool& FLAG, uint8_t LINE) {
  FLAG = true;
  NEWSELECT = LINE;
  // Esc pressed by the player ends the loop the same way, but with no flag set here.
  GOTCHAR = ESC;
}

void SHOWMENU() {
  HIDECURSOR();
  graph::RESTORECRTMODE();
  crt::TEXTCOLOR(7);
  DRAWMENUSCREEN();

  do {
    GOODKEY = false;
    do {
      GOTCHAR = crt::READKEY();
      if (ACCEPTED(GOTCHAR))
        GOODKEY = true;
      else
        BEEP(1000, 100, true);
    } while (!GOODKEY);

    // The moves below yield 0 to 9 at most, so STAYS cannot be mistaken for one.
    NEWSELECT = STAYS;
    // Translated before the switch, so Enter on entry 3 takes the same path as LOADKEY.
    if (GOTCHAR == ENTER) GOTCHAR = HOTKEYS[SELECT];

    switch (GOTCHAR) {
      case DOWNKEY: case '2': NEWSELECT = SELECT + 1; break;
      case UPKEY: case '8': NEWSELECT = SELECT - 1; break;
      case F1KEY:
        SHOWHELPSCREEN();
        crt::CLRSCR();
        crt::TEXTCOLOR(7);
        DRAWMENUSCREEN();
        break;
      case SAVEKEY: CHOOSE(SAVE, 2); break;
      case LOADKEY: CHOOSE(LOAD, 3); break;
      case EDITKEY: CHOOSE(EDIT, 4); break;
      case SHELLKEY: CHOOSE(GODOS, 7); break;
      case ALTQ: CHOOSE(HALTPROGRAM, 8); break;
      case BEEPKEY:
        // Toggled before the bar is redrawn, so entry 5 shows the new state even if the bar was
        // already there.
        CHANGE(SOUNDON);
        NEWSELECT = 5;
        break;
      case MODEMKEY: SHOWMODEMNOTICE(); break;
      default: break;  // 0: the second code of an extended key follows
    }

    if (NEWSELECT != STAYS) {
      // Down from entry 8 gives 9, which wraps to 1.
      if (NEWSELECT > 8) NEWSELECT = 1;
      if (NEWSELECT < 1) NEWSELECT = 8;  // SELECT - 1 from entry 1 is 0
      // The old entry goes first: when both are the same line, the reversed drawing must be the
      // last.
      DRAWMENULINE(SELECT, false);
      SELECT = NEWSELECT;
      DRAWMENULINE(SELECT, true);
    }
  } while (GOTCHAR != ESC);

  SHOWCURSOR();
  // Graphics mode must be back before DOBOARD draws.
  INITGRAPHICS(GD, GM);
  INITMOUSE(MSUCCESS, BUTTON);
  if (!DIP && !EDIT) DOBOARD();
}

void PLAYMENUPOWERON() {
  LINKNOTICE.clear();
  // 0 is no entry; DRAWMENUSCREEN sets SELECT to 1 before the key loop uses it.
  SELECT = NEWSELECT = BUTTON = 0;
  GOTCHAR = 0;
  GOODKEY = false;
}
