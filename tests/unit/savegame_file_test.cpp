// The saved-game file: its 223-byte layout as written, and what the loader accepts and
// refuses, byte by byte.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dos_fixture.h"
#include "lasgraph/state.h"
#include "lummenu/savefile.h"

namespace {

// A game in the live state that uses every field: both players' pieces in all facings,
// the second player to move, a count in every tally slot (as many as the pieces left
// allow), names of full and short length.
void set_up_game() {
  PIECEDATA[0][0] = {1, 2, 3};
  PIECEDATA[0][7] = {2, 2, 2};
  PIECEDATA[7][0] = {1, 2, 4};
  PIECEDATA[7][7] = {2, 2, 1};
  PIECEDATA[3][4] = {2, 5, 0};
  PIECEDATA[4][3] = {1, 6, 4};
  PIECEDATA[1][6] = {2, 3, 1};
  PIECEDATA[6][1] = {1, 4, 2};
  PIECEDATA[2][5] = {2, 1, 3};
  CURRENTPLAYER = 2;
  KILLS[1] = {7, 1, 8, 2, 0, 1};
  KILLS[2] = {9, 6, 3, 7, 1, 0};
  PLAYER1NAME = "Abcdefghi";
  PLAYER2NAME = "Zo";
}

std::string bytes_of(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += char(v);
  return s;
}

// A valid file: the initial-looking game above, laid out by hand rather than by the writer.
std::string valid_file() {
  std::string f(SAVEDGAMESIZE, '\0');
  auto cell = [&](int x, int y, int player, int piece, int rotation) {
    f[24 * x + 3 * y] = char(player);
    f[24 * x + 3 * y + 1] = char(piece);
    f[24 * x + 3 * y + 2] = char(rotation);
  };
  cell(0, 0, 1, 2, 3);
  cell(4, 0, 1, 6, 4);
  cell(4, 7, 2, 6, 4);
  cell(3, 7, 2, 5, 0);
  f[CURRENTPLAYEROFFSET] = 1;
  f[KILLSOFFSET + 0] = 3;   // player 1, pawns
  f[KILLSOFFSET + 10] = 1;  // player 2, queens
  f.replace(PLAYER1NAMEOFFSET, 3, "Ann");
  f.replace(PLAYER2NAMEOFFSET, 9, "Bob Smith");
  return f;
}

}  // namespace

using SavedGameFile = DosTest;

TEST_F(SavedGameFile, IsTheBoardColumnByColumnThenPlayerTallyAndNames) {
  set_up_game();
  ASSERT_TRUE(WRITEGAMEFILE("LAYOUT.LMJ"));
  const std::string f = get("LAYOUT.LMJ");
  ASSERT_EQ(f.size(), 223u);

  struct Cell {
    int x, y;
    std::string bytes;  // PLAYER, PIECE, ROTATION
  };
  const Cell cells[] = {
      {0, 0, bytes_of({1, 2, 3})}, {0, 7, bytes_of({2, 2, 2})}, {7, 0, bytes_of({1, 2, 4})},
      {7, 7, bytes_of({2, 2, 1})}, {3, 4, bytes_of({2, 5, 0})}, {4, 3, bytes_of({1, 6, 4})},
      {1, 6, bytes_of({2, 3, 1})}, {6, 1, bytes_of({1, 4, 2})}, {2, 5, bytes_of({2, 1, 3})},
      {5, 5, bytes_of({0, 0, 0})}, {0, 1, bytes_of({0, 0, 0})},
  };
  for (const Cell& c : cells)
    EXPECT_EQ(f.substr(size_t(24 * c.x + 3 * c.y), 3), c.bytes) << "cell " << c.x << "," << c.y;

  EXPECT_EQ(f[192], 2) << "player to move";
  EXPECT_EQ(f.substr(193, 12), bytes_of({7, 1, 8, 2, 0, 1, 9, 6, 3, 7, 1, 0})) << "tally";
  EXPECT_EQ(f.substr(205, 9), "Abcdefghi");
  EXPECT_EQ(f.substr(214, 9), std::string("Zo") + std::string(7, '\0'));
  EXPECT_EQ(dos::IORESULT(), 0);
}

TEST_F(SavedGameFile, IsReadBackAsItWasWritten) {
  set_up_game();
  const DATATYPE board = PIECEDATA;
  const KILLSTYPE kills = KILLS;
  ASSERT_TRUE(WRITEGAMEFILE("ROUND.LMJ"));

  PIECEDATA = {};
  KILLS = {};
  CURRENTPLAYER = 1;
  PLAYER1NAME = PLAYER2NAME = "x";
  ASSERT_TRUE(READGAMEFILE("ROUND.LMJ"));
  EXPECT_EQ(0, std::memcmp(&PIECEDATA, &board, sizeof board));
  EXPECT_EQ(0, std::memcmp(&KILLS, &kills, sizeof kills));
  EXPECT_EQ(CURRENTPLAYER, 2);
  EXPECT_EQ(PLAYER1NAME, "Abcdefghi");
  EXPECT_EQ(PLAYER2NAME, "Zo");
}

TEST_F(SavedGameFile, LoaderAcceptsAndRefusesByTable) {
  struct Case {
    const char* what;
    std::string content;
    bool loads;
  };
  const std::string good = valid_file();
  auto with_all = [&](std::initializer_list<std::pair<int, int>> changes) {
    std::string f = good;
    for (auto [offset, value] : changes) f[size_t(offset)] = char(value);
    return f;
  };
  auto with = [&](int offset, int value) { return with_all({{offset, value}}); };
  const int EMPTY = 24 * 2 + 3 * 3;  // an empty square: (2, 3)
  const int KING = 24 * 4 + 3 * 0;   // player 1's king at (4, 0)
  // The tally counts for a player the pieces of the other one it has destroyed.
  auto taken_by = [](int player, int kind) { return KILLSOFFSET + 6 * (player - 1) + kind - 1; };
  const Case cases[] = {
      {"the valid file", good, true},
      {"222 bytes", good.substr(0, 222), false},
      {"224 bytes", good + "x", true},
      {"a kilobyte", good + std::string(801, '\x7f'), true},
      {"empty", "", false},
      {"board only", good.substr(0, 192), false},
      {"PLAYER 3", with(KING, 3), false},
      {"PLAYER 255", with(KING, 255), false},
      {"PIECE 7", with(KING + 1, 7), false},
      {"ROTATION 5", with(KING + 2, 5), false},
      {"ROTATION 0", with(KING + 2, 0), true},
      {"ROTATION 4 on an empty square", with(EMPTY + 2, 4), true},
      {"owner without a piece", with(EMPTY, 2), false},
      {"piece without an owner", with(EMPTY + 1, 4), false},
      {"king without its owner", with(KING, 0), false},
      {"last cell out of range", with(189, 3), false},
      {"player to move 0", with(CURRENTPLAYEROFFSET, 0), false},
      {"player to move 3", with(CURRENTPLAYEROFFSET, 3), false},
      {"player to move 2", with(CURRENTPLAYEROFFSET, 2), true},
      {"kill count 9", with(taken_by(1, 2), 9), true},
      {"kill count 10", with(taken_by(1, 2), 10), false},
      {"last kill count 10", with(KILLSOFFSET + 11, 10), false},
      // No player owns more than nine pieces of kinds 1 to 5, or more than one king: the
      // pieces of a kind on the board and those of it destroyed cannot be more.
      {"nine pawns taken, one standing", with_all({{EMPTY, 2}, {EMPTY + 1, 1}, {taken_by(1, 1), 9}}), false},
      {"eight pawns taken, one standing", with_all({{EMPTY, 2}, {EMPTY + 1, 1}, {taken_by(1, 1), 8}}), true},
      {"nine pawns taken, none standing", with(taken_by(1, 1), 9), true},
      {"nine queens taken, one standing", with(taken_by(1, 5), 9), false},
      {"the other side's nine queens taken, none standing", with(taken_by(2, 5), 9), true},
      {"a king taken and standing", with(taken_by(2, 6), 1), false},
      {"a second king on the board", with_all({{EMPTY, 1}, {EMPTY + 1, 6}}), false},
      {"a king taken, none standing", with_all({{KING, 0}, {KING + 1, 0}, {taken_by(2, 6), 1}}), true},
      {"any byte in a name", with(PLAYER2NAMEOFFSET + 8, 0xFF), true},
  };
  for (const Case& c : cases) {
    put("CASE.LMJ", c.content);
    EXPECT_EQ(READGAMEFILE("CASE.LMJ"), c.loads) << c.what;
    EXPECT_EQ(dos::IORESULT(), 0) << c.what << ": an error left pending";
  }
  EXPECT_FALSE(READGAMEFILE("MISSING.LMJ")) << "a file that is not there";
  EXPECT_EQ(dos::IORESULT(), 0);
}

TEST_F(SavedGameFile, LoaderPutsTheFileIntoTheGame) {
  put("GOOD.LMJ", valid_file() + "trailing");
  ASSERT_TRUE(READGAMEFILE("GOOD.LMJ"));
  EXPECT_EQ(PIECEDATA[4][7].PLAYER, 2);
  EXPECT_EQ(PIECEDATA[4][7].PIECE, 6);
  EXPECT_EQ(PIECEDATA[4][7].ROTATION, 4);
  EXPECT_EQ(PIECEDATA[0][0].ROTATION, 3);
  EXPECT_EQ(PIECEDATA[3][7].PIECE, 5);
  EXPECT_EQ(CURRENTPLAYER, 1);
  EXPECT_EQ(KILLS[1][1], 3);
  EXPECT_EQ(KILLS[2][5], 1);
  EXPECT_EQ(KILLS[1][6], 0);
  EXPECT_EQ(PLAYER1NAME, "Ann");
  EXPECT_EQ(PLAYER2NAME, "Bob Smith");
}

TEST_F(SavedGameFile, NamesSkipZeroBytesWhereverTheyStand) {
  struct Case {
    const char* what;
    std::string bytes;  // 9 bytes
    std::string name;
  };
  const Case cases[] = {
      {"nine zero bytes", std::string(9, '\0'), ""},
      {"padded", std::string("Ann") + std::string(6, '\0'), "Ann"},
      {"zeros in between", std::string("\0A\0B\0\0C\0D", 9), "ABCD"},
      {"nine characters", "Player #1", "Player #1"},
  };
  for (const Case& c : cases) {
    std::string f = valid_file();
    f.replace(PLAYER1NAMEOFFSET, 9, c.bytes);
    put("NAME.LMJ", f);
    PLAYER1NAME = "previous";
    ASSERT_TRUE(READGAMEFILE("NAME.LMJ")) << c.what;
    EXPECT_EQ(PLAYER1NAME, c.name) << c.what;
    EXPECT_EQ(PLAYER2NAME, "Bob Smith") << c.what;
  }
}

TEST_F(SavedGameFile, FailedLoadsCloseTheirFile) {
  // A short file fails its reads; the file must be closed all the same.
  put("SHORT.LMJ", valid_file().substr(0, 100));
  auto open_descriptors = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
  };
  const auto before = open_descriptors();
  for (int i = 0; i < 50; i++) EXPECT_FALSE(READGAMEFILE("SHORT.LMJ"));
  EXPECT_EQ(open_descriptors(), before);
}
