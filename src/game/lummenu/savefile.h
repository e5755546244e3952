// The saved-game file: 223 bytes with no header. The board column by column (the cell of
// column X, row Y at 24 X + 3 Y, its PLAYER, PIECE and ROTATION bytes in that order), the
// player to move, the kill tally of player 1 then of player 2 (kinds 1 to 6), and the two
// names, each padded with zero bytes to 9.
#pragma once
#include <string>
#include <string_view>

constexpr int SAVEDGAMESIZE = 223;
constexpr int CURRENTPLAYEROFFSET = 192, KILLSOFFSET = 193, PLAYER1NAMEOFFSET = 205,
              PLAYER2NAMEOFFSET = 214;

// Writes the live game to a new DOS file NAME, which must not exist yet, and puts it on
// the disk. True when creating, writing, committing and closing worked. Leaves no file
// error pending.
bool WRITEGAMEFILE(std::string_view NAME);

// Reads the DOS file NAME straight into the live game state, checking every value as it
// comes. False when opening, reading or closing failed, the file is shorter than 223
// bytes, a value is out of range, or a player would own more pieces of a kind (on the
// board and destroyed) than nine of kinds 1 to 5 or one king; the state then holds
// whatever had been read, and the caller puts its own copies back. Bytes after the 223rd
// are ignored. Leaves no file error pending.
bool READGAMEFILE(std::string_view NAME);

// Saves the live game as FILESTR + ".LMJ", replacing a saved game of that name without a
// question, but only once the new file is complete. False when the save failed; an old
// saved game of that name is then as it was.
bool SAVEGAMEFILE(const std::string& FILESTR);
