// The saved-game file, one byte at a time in the order of the layout.
#include "lummenu/savefile.h"

#include <cstdint>

#include "lasgraph/state.h"
#include "pc/dos/dos.h"

// Collects the error of the work on an open file, then closes it whatever happened: a
// pending error would make CLOSE do nothing and keep the file open. The first failure
// counts.
static bool CLOSEDWITHOUTERROR(dos::FILE& F) {
  int ERR = dos::IORESULT();
  dos::CLOSE(F);
  int CLOSEERR = dos::IORESULT();
  return ERR == 0 && CLOSEERR == 0;
}

static void WRITENAME(dos::FILE& F, const std::string& NAME) {
  for (size_t I = 0; I < size_t(NAMELENGTH); I++) {
    uint8_t B = I < NAME.size() ? uint8_t(NAME[I]) : 0;
    dos::WRITE(F, B);
  }
}

bool WRITEGAMEFILE(std::string_view NAME) {
  dos::FILE F;
  dos::ASSIGN(F, NAME);
  dos::CREATENEW(F, 1);
  for (int X = 0; X <= 7; X++) {
    for (int Y = 0; Y <= 7; Y++) {
      dos::WRITE(F, PIECEDATA[X][Y].PLAYER);
      dos::WRITE(F, PIECEDATA[X][Y].PIECE);
      dos::WRITE(F, PIECEDATA[X][Y].ROTATION);
    }
  }
  dos::WRITE(F, CURRENTPLAYER);
  for (int P = 1; P <= 2; P++)
    for (int K = 1; K <= 6; K++) dos::WRITE(F, KILLS[P][K]);
  WRITENAME(F, PLAYER1NAME);
  WRITENAME(F, PLAYER2NAME);
  dos::COMMIT(F);  // on the disk before it takes the place of an old saved game
  return CLOSEDWITHOUTERROR(F);
}

// Zero bytes are skipped wherever they stand.
static void READNAME(dos::FILE& F, std::string& NAME) {
  NAME.clear();
  for (int I = 1; I <= NAMELENGTH; I++) {
    uint8_t B = 0;  // stays 0 when the read fails
    dos::READ(F, B);
    if (B != 0) NAME += char(B);
  }
}

// The most pieces of a kind one player can own: the board editor's boxes hold nine of
// each of the kinds 1 to 5 and one king.
static int MOSTOWNED(int KIND) { return KIND == 6 ? 1 : 9; }

// A player's pieces of a kind on the board, with those of them the other player has
// destroyed, are more than the player can own. Play never comes to that, so a file
// that says so is damaged; the tally would count on past 9 if loaded.
static bool MORETHANOWNED() {
  for (int P = 1; P <= 2; P++) {
    for (int K = 1; K <= 6; K++) {
      int COUNT = KILLS[3 - P][K];
      for (int X = 0; X <= 7; X++)
        for (int Y = 0; Y <= 7; Y++)
          if (PIECEDATA[X][Y].PLAYER == P && PIECEDATA[X][Y].PIECE == K) COUNT++;
      if (COUNT > MOSTOWNED(K)) return true;
    }
  }
  return false;
}

bool READGAMEFILE(std::string_view NAME) {
  bool BADFILE = false;
  dos::FILE F;
  dos::ASSIGN(F, NAME);
  dos::RESET(F, 1);
  for (int X = 0; X <= 7; X++) {
    for (int Y = 0; Y <= 7; Y++) {
      CELLTYPE& CELL = PIECEDATA[X][Y];
      dos::READ(F, CELL.PLAYER);
      if (CELL.PLAYER > 2) BADFILE = true;
      dos::READ(F, CELL.PIECE);
      if (CELL.PIECE > 6) BADFILE = true;
      // An owner without a piece, or a piece without one: the game would credit its
      // destruction to a player who does not exist.
      if ((CELL.PLAYER == 0) != (CELL.PIECE == 0)) BADFILE = true;
      dos::READ(F, CELL.ROTATION);
      if (CELL.ROTATION > 4) BADFILE = true;
    }
  }
  dos::READ(F, CURRENTPLAYER);
  if (CURRENTPLAYER != 1 && CURRENTPLAYER != 2) BADFILE = true;
  for (int P = 1; P <= 2; P++) {
    for (int K = 1; K <= 6; K++) {
      dos::READ(F, KILLS[P][K]);
      if (KILLS[P][K] > 9) BADFILE = true;
    }
  }
  READNAME(F, PLAYER1NAME);
  READNAME(F, PLAYER2NAME);
  if (MORETHANOWNED()) BADFILE = true;
  return CLOSEDWITHOUTERROR(F) && !BADFILE;
}

// Erases every file that answers to NAME (a case-sensitive disk may hold several);
// what cannot be erased (a directory, a read-only file) stays.
static void DISCARD(const std::string& NAME) {
  dos::FILE F;
  dos::ASSIGN(F, NAME);
  do {
    dos::ERASE(F);
  } while (dos::IORESULT() == 0);  // nothing (more) to discard is no failure
}

// The game is written to a new file under a temporary name beside the saved game and
// moved over the old one only when complete and on the disk. Creating the saved game
// directly would empty the old file before the new one is written, so a full disk would
// lose both; erasing the old one first would leave a moment without either. This way a
// failed save leaves the old one as it was. The temporary file is created afresh, never
// opened through whatever a save cut short left under its name.
bool SAVEGAMEFILE(const std::string& FILESTR) {
  const std::string TEMPNAME = FILESTR + ".$$$", SAVENAME = FILESTR + ".LMJ";
  DISCARD(TEMPNAME);
  bool SAVED = WRITEGAMEFILE(TEMPNAME);
  if (SAVED) {
    dos::FILE F;
    dos::ASSIGN(F, TEMPNAME);
    dos::REPLACE(F, SAVENAME);
    SAVED = dos::IORESULT() == 0;
  }
  if (!SAVED) DISCARD(TEMPNAME);
  return SAVED;
}
