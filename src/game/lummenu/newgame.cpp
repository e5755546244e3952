// The new-game menu: four lines in a box, a bar moved with the cursor keys, and the entry
// of the two players' names.
#include <string>

#include "lasgraph/graphics.h"
#include "lasgraph/state.h"
#include "lummenu/menukeys.h"
#include "lummenu/newgame.h"
#include "lummenu/textcursor.h"
#include "pc/crt/crt.h"
#include "sbcmf/sbcmf.h"

constexpr uint8_t STAYS = 244;  // NEWSELECT: the bar does not move

static const std::string DEFAULTNAME1 = "Player #1", DEFAULTNAME2 = "Player #2";
// The names the menu opens with: the defaults, unless a player of another kind (the
// computer) sits at that side.
static std::string STARTNAME1 = DEFAULTNAME1, STARTNAME2 = DEFAULTNAME2;

// The menu's state, shared with the name entry the way the menu's own routines share it.
static uint8_t SELECT, NEWSELECT;
static char GOTCHAR, CURSCHAR;
static bool GOODKEY;

static void BLANKS(int COLUMN, int ROW, int COUNT) {
  crt::GOTOXY(COLUMN, ROW);
  crt::WRITE(std::string(COUNT, ' '));
}

static void DRAWMENULINE(uint8_t LINENUMBER, bool REVERSE) {
  HIDECURSOR();
  if (REVERSE) {
    crt::TEXTBACKGROUND(7);
    crt::TEXTCOLOR(0);
  }
  crt::GOTOXY(22, LINENUMBER + 7);
  switch (LINENUMBER) {
    case 1:
      crt::WRITE("Player #1's Name...........");
      crt::WRITE(PLAYER1NAME, 9);
      break;
    case 2:
      crt::WRITE("Player #2's Name...........");
      crt::WRITE(PLAYER2NAME, 9);
      break;
    case 3: crt::WRITE("Start Lumenjoust..........Lets Play"); break;
    case 4: crt::WRITE("Call it quits for today....-BYE-BYE-"); break;
  }
  crt::WRITELN();
  crt::TEXTBACKGROUND(0);
  crt::TEXTCOLOR(7);
}

// A tone of 1000 Hz is started, the message written, and the tone stopped: the message
// appears with the beep.
static void MESSAGE(int COLUMN, int ROW, int WIDTH, const std::string& TEXT) {
  BLANKS(COLUMN, ROW, WIDTH);
  BEEP(1000, 100, false);
  crt::GOTOXY(COLUMN, ROW);
  crt::WRITE(TEXT);
  crt::NOSOUND();
}

static void CHANGENAME(uint8_t NAME) {
  std::string& PLAYERNAME = NAME == 1 ? PLAYER1NAME : PLAYER2NAME;
  // The name the menu opened with is not offered for editing, as the default is not.
  const std::string& DEFAULTNAME = NAME == 1 ? STARTNAME1 : STARTNAME2;

  std::string TEMPNAME;
  if (PLAYERNAME != DEFAULTNAME) TEMPNAME = PLAYERNAME;  // a default is not offered

  crt::GOTOXY(17, 15);
  crt::WRITE("Type in Player ");
  crt::WRITE(NAME == 1 ? "#1's" : "#2's");
  crt::WRITE(" name and then press enter...");

  BLANKS(49, NAME + 7, 9);
  crt::GOTOXY(49, NAME + 7);
  crt::WRITE(TEMPNAME);
  SHOWCURSOR();
  uint8_t CHRCOUNT = uint8_t(TEMPNAME.size());

  char TEMPCHAR, CURSCHAR;  // the entry's own key and extended code
  do {
    do {
      TEMPCHAR = crt::READKEY();
      CURSCHAR = TEMPCHAR == 0 ? crt::READKEY() : 0;
    } while (TEMPCHAR == 0 && CURSCHAR != UPKEY && CURSCHAR != DOWNKEY);

    bool SPECIAL = TEMPCHAR == ENTER || TEMPCHAR == ESC || TEMPCHAR == BACKSPACE;
    if ((TEMPCHAR == BACKSPACE && TEMPNAME.empty()) ||
        (CHRCOUNT == NAMELENGTH && TEMPCHAR != 0 && !SPECIAL))
      BEEP(1000, 100, true);

    if (!SPECIAL && TEMPCHAR != 0 && CHRCOUNT < NAMELENGTH) {
      CHRCOUNT++;
      crt::WRITE(TEMPCHAR);  // echoed as typed
      if (CHRCOUNT == 1 && TEMPCHAR >= 'a' && TEMPCHAR <= 'z')
        TEMPCHAR = char(TEMPCHAR - 'a' + 'A');
      TEMPNAME += TEMPCHAR;
    }

    if (TEMPCHAR == BACKSPACE && CHRCOUNT > 0) {
      crt::GOTOXY(crt::WHEREX() - 1, crt::WHEREY());
      crt::WRITE(' ');
      crt::GOTOXY(crt::WHEREX() - 1, crt::WHEREY());
      TEMPNAME.pop_back();
      CHRCOUNT--;
    }
  } while (TEMPCHAR != ENTER && TEMPCHAR != ESC && CURSCHAR != UPKEY &&
           CURSCHAR != DOWNKEY);

  bool ESCAPED = TEMPCHAR == ESC;
  if (!ESCAPED) PLAYERNAME = TEMPNAME;  // Up and Down confirm like Enter

  if (TEMPNAME.empty() && !ESCAPED) {
    PLAYERNAME = DEFAULTNAME;
    MESSAGE(9, 1, 65, "A name must have at least one character!  Switching to default...");
  }
  if (PLAYER1NAME == DEFAULTNAME2) {
    PLAYERNAME = DEFAULTNAME;
    MESSAGE(21, 3, 38, "Player #1 can NOT be named \"" + DEFAULTNAME2 + "\"");
  }
  if (PLAYER2NAME == DEFAULTNAME1) {
    PLAYERNAME = DEFAULTNAME;
    MESSAGE(21, 3, 38, "Player #2 can NOT be named \"" + DEFAULTNAME1 + "\"");
  }
  if (PLAYER1NAME == PLAYER2NAME) {
    PLAYERNAME = DEFAULTNAME;
    MESSAGE(12, 2, 60, "Both name can NOT be the same...  Assumming default value...");
  }

  // The report to the menu, in GOTCHAR.
  if (CURSCHAR == DOWNKEY || GOTCHAR == '2')
    GOTCHAR = DOWNKEY;
  else if (CURSCHAR == UPKEY || GOTCHAR == '8')
    GOTCHAR = UPKEY;
  else
    GOTCHAR = 0;

  DRAWMENULINE(NAME, true);
  BLANKS(17, 15, 48);
}

static void DRAWMENUSCREEN() {
  crt::TEXTCOLOR(15);
  crt::GOTOXY(27, 6);
  crt::WRITE("Lumenjoust New Game Menu:");

  crt::TEXTCOLOR(7);
  const std::string BARS(38, '\xCD');
  crt::GOTOXY(20, 7);
  crt::WRITE("\xC9" + BARS + "\xBB");
  for (int ROW = 8; ROW <= 11; ROW++) {
    crt::GOTOXY(20, ROW);
    crt::WRITE("\xBA" + std::string(38, ' ') + "\xBA");
  }
  crt::GOTOXY(20, 12);
  crt::WRITE("\xC8" + BARS + "\xBC");

  crt::TEXTCOLOR(15);
  crt::GOTOXY(26, 13);
  crt::WRITE("Programmed by: Orvel Tamsin");
  crt::GOTOXY(31, 14);
  crt::WRITE("A laser duel for two");
  crt::GOTOXY(4, 20);
  crt::WRITE("Make SURE you read help (F1) and LUMJOUST.DOC for important information.");

  crt::TEXTCOLOR(7);
  DRAWMENULINE(1, true);
  DRAWMENULINE(2, false);
  DRAWMENULINE(3, false);
  DRAWMENULINE(4, false);

  // The row reads "... press F1 for HELP..." with F1 and HELP in white.
  crt::GOTOXY(15, 24);
  crt::TEXTCOLOR(7);
  crt::WRITE("During game play or game editing press ");
  crt::TEXTCOLOR(15);
  crt::WRITE("F1     HELP");
  crt::TEXTCOLOR(7);
  crt::GOTOXY(57, 24);
  crt::WRITE("for");
  crt::GOTOXY(65, 24);
  crt::WRITE("...");

  crt::GOTOXY(11, 25);
  crt::WRITE("Use Cursor keys to move bar and press enter to select option...");
}

void GETUSERSNAMES() {
  crt::TEXTBACKGROUND(0);
  crt::TEXTCOLOR(7);
  crt::CLRSCR();
  PLAYER1NAME = STARTNAME1;
  PLAYER2NAME = STARTNAME2;
  ABSOLUTEQUIT = false;
  SELECT = 1;
  DRAWMENUSCREEN();
  if (MUSIC) PLAYCMFFILE("LUMMUSIC.DAT");  // until its end or a key

  do {
    do {
      while (crt::KEYPRESSED()) crt::READKEY();
      GOODKEY = false;

      GOTCHAR = crt::READKEY();
      CURSCHAR = GOTCHAR == 0 ? crt::READKEY() : 0;
      if (GOTCHAR == ENTER) CURSCHAR = ENTER;
      // Keys typed ahead are dropped; the last of them stands as the character.
      while (crt::KEYPRESSED()) GOTCHAR = crt::READKEY();

      if (CURSCHAR != 0 && CURSCHAR != ENTER && CURSCHAR != UPKEY && CURSCHAR != DOWNKEY &&
          CURSCHAR != F1KEY && CURSCHAR != ALTQ)
        CURSCHAR = 0;

      if (CURSCHAR == 0 && GOTCHAR != '8' && GOTCHAR != '2')
        BEEP(1000, 100, true);
      else
        GOODKEY = true;
    } while (!GOODKEY);

    if (CURSCHAR == ENTER) {
      switch (SELECT) {
        case 1: CHANGENAME(1); break;
        case 2: CHANGENAME(2); break;
        case 3: return;  // the game starts
        case 4: ABSOLUTEQUIT = true; break;
      }
    }
    if (CURSCHAR == ALTQ) ABSOLUTEQUIT = true;

    NEWSELECT = STAYS;
    if (CURSCHAR == DOWNKEY) NEWSELECT = SELECT + 1;
    if (CURSCHAR == UPKEY) NEWSELECT = SELECT - 1;
    if (CURSCHAR == F1KEY) {
      crt::TEXTCOLOR(15);
      BLANKS(29, 23, 23);
      BEEP(1000, 100, false);
      crt::GOTOXY(29, 23);
      crt::WRITE("Read screen for help...");
      crt::TEXTCOLOR(7);
      crt::NOSOUND();
    }

    // The keypad digits (Num Lock on), and the report of a name entry.
    if (GOTCHAR == UPKEY || GOTCHAR == '8') NEWSELECT = SELECT - 1;
    if (GOTCHAR == DOWNKEY || GOTCHAR == '2') NEWSELECT = SELECT + 1;

    if (NEWSELECT != STAYS) {
      if (NEWSELECT > 4) NEWSELECT = 1;
      if (NEWSELECT < 1) NEWSELECT = 4;  // SELECT - 1 from line 1 is 0
      DRAWMENULINE(SELECT, false);
      SELECT = NEWSELECT;
      DRAWMENULINE(SELECT, true);
    }
  } while (!ABSOLUTEQUIT);
}

void SETSTARTNAME(uint8_t PLAYER, const std::string& NAME) {
  std::string& STARTNAME = PLAYER == 1 ? STARTNAME1 : STARTNAME2;
  STARTNAME = NAME.empty() ? (PLAYER == 1 ? DEFAULTNAME1 : DEFAULTNAME2) : NAME.substr(0, NAMELENGTH);
}

void NEWGAMEPOWERON() {
  STARTNAME1 = DEFAULTNAME1;
  STARTNAME2 = DEFAULTNAME2;
  SELECT = NEWSELECT = 0;
  GOTCHAR = CURSCHAR = 0;
  GOODKEY = false;
}
