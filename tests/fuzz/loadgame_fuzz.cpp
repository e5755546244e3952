// The saved-game loader on files of any length and content: it must not crash, must
// leave no file error pending, and whatever it accepts must be a game the program can go
// on with: every value in range, every occupied square with an owner, no player with more
// pieces of a kind (standing and destroyed) than one can own, names of at most nine
// characters, and the board exactly as the file holds it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "lasgraph/state.h"
#include "lummenu/savefile.h"
#include "pc/dos/dos.h"

namespace {

std::filesystem::path work_dir;

void remove_work_dir() { std::filesystem::remove_all(work_dir); }

void require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "loader accepted a bad game: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumfuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  work_dir = pattern;
  std::filesystem::current_path(work_dir);  // drive C: of the emulated DOS
  std::atexit(remove_work_dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(work_dir / "FUZZ.LMJ", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));

  PIECEDATA = {};
  KILLS = {};
  CURRENTPLAYER = 1;
  PLAYER1NAME = "Player #1";
  PLAYER2NAME = "Player #2";
  const bool loaded = READGAMEFILE("FUZZ.LMJ");
  require(dos::IORESULT() == 0, "an error left pending");
  if (!loaded) return 0;

  require(size >= size_t(SAVEDGAMESIZE), "a short file");
  require(std::memcmp(&PIECEDATA, data, sizeof PIECEDATA) == 0, "the board differs");
  for (int x = 0; x <= 7; x++) {
    for (int y = 0; y <= 7; y++) {
      const CELLTYPE& cell = PIECEDATA[x][y];
      require(cell.PLAYER <= 2 && cell.PIECE <= 6 && cell.ROTATION <= 4, "a cell out of range");
      require((cell.PLAYER == 0) == (cell.PIECE == 0), "an owner without a piece or the reverse");
    }
  }
  require(CURRENTPLAYER == data[CURRENTPLAYEROFFSET], "the player to move differs");
  require(CURRENTPLAYER == 1 || CURRENTPLAYER == 2, "no player to move");
  for (int p = 1; p <= 2; p++)
    for (int k = 1; k <= 6; k++)
      require(KILLS[p][k] <= 9 && KILLS[p][k] == data[KILLSOFFSET + 6 * (p - 1) + k - 1],
              "a kill count");
  for (int p = 1; p <= 2; p++) {
    for (int k = 1; k <= 6; k++) {
      int owned = KILLS[3 - p][k];
      for (int x = 0; x <= 7; x++)
        for (int y = 0; y <= 7; y++) owned += PIECEDATA[x][y].PLAYER == p && PIECEDATA[x][y].PIECE == k;
      require(owned <= (k == 6 ? 1 : 9), "more pieces of a kind than a player owns");
    }
  }
  require(PLAYER1NAME.size() <= size_t(NAMELENGTH) && PLAYER2NAME.size() <= size_t(NAMELENGTH),
          "a name too long");
  require(PLAYER1NAME.find('\0') == std::string::npos && PLAYER2NAME.find('\0') == std::string::npos,
          "a zero byte in a name");
  return 0;
}
