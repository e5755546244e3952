// Editing steps from the initial position, by keyboard and by mouse, on the three board
// layouts: the board and the boxes each step leaves, the beeps of refused picks and of
// undo, the player to move, and at every mark the picture of a fresh editor screen. When
// the editor is left, the game screen is the one a full redraw gives, the tally is empty
// and the flags are as the turn loop needs them.
#include <initializer_list>
#include <span>

#include "editor_fixture.h"

namespace editor_test {
namespace {

using game_screen_test::Cell;

struct Case {
  const char* name;
  std::vector<std::string> inputs;
  std::vector<Cell> cells;  // after the editor
  Counts boxes;             // at the last "=" mark
  int player;               // to move after the editor
  int beeps;
};

const CELLTYPE P1PAWN{1, 1, 3}, P2ROOK{2, 2, 2};

// The pointer starts on (3, 3). Box 1 (left, column -2) holds player 2's pieces, box 2
// (right, column 9) player 1's; row = kind + 1; the eraser is (-2, 1) and the
// starting-player square (9, 1).
const Case KEY_CASES[] = {
    {"entry from the initial position", {"=", "@3,3", "AltQ"}, {{4, 0, {1, 6, 4}}}, ENTRY, 1, 0},
    {"an empty box row erases what it is dropped on",
     {"Left*4", "Down*4", "@-2,7", "a", "Right", "@0,7", "a", "=", "AltQ"},
     {{0, 7, EMPTY}}, {1, 8, 7, 7, 8, 0, 1, 7, 7, 7, 8, 0}, 1, 0},
    {"the eraser", {"Left*4", "Up*2", "@-2,1", "a", "Right", "@0,1", "a", "=", "AltQ"},
     {{0, 1, EMPTY}}, {1, 7, 7, 7, 8, 0, 2, 7, 7, 7, 8, 0}, 1, 0},
    {"a box piece dropped on another player's piece returns it",
     {"Left*4", "Down*2", "a", "Right", "Up*4", "a", "a", "=", "@0,1", "AltQ"},
     {{0, 1, {2, 4, 2}}}, {1, 7, 7, 6, 8, 0, 2, 7, 7, 7, 8, 0}, 1, 0},
    {"a piece of the right box is player 1's",
     {"Right*5", "Down*3", "@9,6", "a", "Left*4", "Up*2", "@4,4", "a", "a", "=", "AltQ"},
     {{4, 4, {1, 5, 0}}}, {1, 7, 7, 7, 8, 0, 1, 7, 7, 7, 7, 0}, 1, 0},
    {"the last piece of a box row", {"Left*4", "Up", "a", "Right*4", "Down", "a", "a", "=", "AltQ"},
     {{3, 3, {2, 1, 1}}}, {0, 7, 7, 7, 8, 0, 1, 7, 7, 7, 8, 0}, 1, 0},
    {"a board piece onto an occupied square is refused",
     {"Left*3", "Up*2", "a", "Up", "a", "=", "@0,1", "AltQ"},
     {{0, 1, P1PAWN}, {0, 0, {1, 2, 3}}}, ENTRY, 1, 1},
    {"the same piece picked twice is refused", {"Left*3", "Up*2", "a", "a", "=", "AltQ"},
     {{0, 1, P1PAWN}}, ENTRY, 1, 1},
    {"a move keeps the facing", {"Left*3", "Up*2", "a", "Down*2", "a", "a", "=", "@0,3", "AltQ"},
     {{0, 1, EMPTY}, {0, 3, P1PAWN}}, ENTRY, 1, 0},
    {"a move turned, then undone", {"Left*3", "Up*2", "a", "Down*2", "a", "r", "u", "=", "AltQ"},
     {{0, 1, P1PAWN}, {0, 3, EMPTY}}, ENTRY, 1, 1},
    {"a move turned twice and kept", {"Left*3", "Up*2", "a", "Down*2", "a", "r", "r", "a", "=", "AltQ"},
     {{0, 1, EMPTY}, {0, 3, {1, 1, 1}}}, ENTRY, 1, 0},
    {"a pointer movement in the turning phase is refused",
     {"Left*3", "Up*2", "a", "Down*2", "a", "Down", "@0,3", "a", "=", "AltQ"},
     {{0, 3, P1PAWN}, {0, 4, EMPTY}}, ENTRY, 1, 1},
    {"undo after a placement restores the square and both counts",
     {"Left*4", "Down*2", "a", "Right", "Up*4", "a", "r", "u", "=", "AltQ"},
     {{0, 1, P1PAWN}}, ENTRY, 1, 1},
    {"undo after a placement on an empty square", {"Left*4", "a", "Right*4", "@3,3", "a", "u", "=", "AltQ"},
     {{3, 3, EMPTY}}, ENTRY, 1, 1},
    {"undo after a board piece took a box row's place, the row run out",
     {"Left*3", "Up*2", "a", "Left", "Down", "a", "r", "u", "=", "AltQ"}, {{0, 1, P1PAWN}}, ENTRY, 1, 1},
    {"after a select, undo does nothing",
     {"Left*4", "Down*2", "a", "Right", "Up*4", "a", "a", "u", "=", "AltQ"},
     {{0, 1, {2, 4, 2}}}, {1, 7, 7, 6, 8, 0, 2, 7, 7, 7, 8, 0}, 1, 0},
    {"a direct turn turns at once and cannot be undone",
     {"Left*3", "Up*3", "r", "r", "u", "=", "AltQ"}, {{0, 0, {1, 2, 1}}}, ENTRY, 1, 0},
    {"Rotate at the second pick turns the piece under the pointer",
     {"Left*3", "Up*2", "a", "Up", "r", "a", "=", "AltQ"},
     {{0, 1, P1PAWN}, {0, 0, {1, 2, 4}}}, ENTRY, 1, 0},
    {"Rotate at the second pick after a box is refused and undoes",
     {"Left*4", "a", "Right", "r", "=", "AltQ"}, {{0, 3, EMPTY}}, ENTRY, 1, 1},
    {"Undo at the second pick drops the first pick",
     {"Left*4", "a", "Right", "u", "a", "=", "AltQ"}, {{0, 3, EMPTY}}, ENTRY, 1, 1},
    {"the starting-player square once", {"Right*5", "Up*2", "@9,1", "a", "=", "AltQ"}, {}, ENTRY, 2, 0},
    {"the starting-player square twice gives player 1 back",
     {"Right*5", "Up*2", "a", "=", "a", "=", "AltQ"}, {}, ENTRY, 1, 0},
    {"the starting-player square as the second pick",
     {"Left*3", "Up*2", "a", "Right*8", "@9,1", "a", "=", "AltQ"}, {{0, 1, P1PAWN}}, ENTRY, 2, 0},
    {"a board piece to the row of its kind in its own box is refused",
     {"Left*3", "Up*2", "a", "Right*8", "Down", "@9,2", "a", "=", "@0,1", "AltQ"},
     {{0, 1, P1PAWN}}, ENTRY, 1, 1},
    {"a board piece to a row of the other box becomes the other player's",
     {"Left*3", "Up*2", "a", "Left", "Down", "@-2,2", "a", "@0,1", "a", "=", "AltQ"},
     {{0, 1, {2, 1, 1}}}, {0, 7, 7, 7, 8, 0, 2, 7, 7, 7, 8, 0}, 1, 0},
    {"a board piece to another row of its own box",
     {"Left*3", "Up*2", "a", "Right*8", "Down*2", "a", "a", "=", "AltQ"},
     {{0, 1, {1, 2, 1}}}, {1, 7, 7, 7, 8, 0, 2, 6, 7, 7, 8, 0}, 1, 0},
    {"a board piece to the eraser", {"Left*3", "Up*2", "a", "Left", "a", "=", "@0,1", "AltQ"},
     {{0, 1, EMPTY}}, {1, 7, 7, 7, 8, 0, 2, 7, 7, 7, 8, 0}, 1, 0},
    {"a board piece to an empty box row",
     {"Left*3", "Up*2", "a", "Left", "Down*6", "@-2,7", "a", "=", "AltQ"},
     {{0, 1, EMPTY}}, {1, 7, 7, 7, 8, 0, 2, 7, 7, 7, 8, 0}, 1, 0},
    {"box to box is refused", {"Left*4", "a", "Right*9", "@9,3", "a", "=", "@-2,3", "AltQ"}, {},
     ENTRY, 1, 1},
    {"a box piece onto that kind of the box's player is refused",
     {"Left*4", "Up", "a", "Right", "Down*4", "@0,6", "a", "=", "AltQ"}, {{0, 6, {2, 1, 1}}},
     ENTRY, 1, 1},
    {"Accept and Rotate on an empty square, Rotate in a box, beep", {"a", "r", "Left*4", "r", "=", "AltQ"},
     {}, ENTRY, 1, 3},
    {"Alt+Q in the turning phase takes the step back and leaves",
     {"=", "Left*4", "Down*2", "a", "Right", "Up*4", "a", "AltQ"}, {{0, 1, P1PAWN}}, ENTRY, 1, 1},
    {"other hot keys are ignored in the turning phase",
     {"Left*4", "Down*2", "a", "Right", "Up*4", "a", "AltS", "AltE", "AltC", "a", "=", "AltQ"},
     {{0, 1, {2, 4, 2}}}, {1, 7, 7, 6, 8, 0, 2, 7, 7, 7, 8, 0}, 1, 0},
    {"Alt+E draws the editor screen again", {"Right*5", "Up*2", "a", "AltE", "=0", "AltQ"}, {},
     ENTRY, 2, 0},
    {"a king missing: the message, the editor again, the king put back",
     {"Up*3", "Right", "a", "Left*5", "@-2,1", "a", "@4,0", "AltQ", "?msg", "x", "=0",
      "Right*4", "Down*6", "@9,7", "a", "Left", "Up*4", "@7,3", "a", "a", "=0", "AltQ"},
     {{4, 0, EMPTY}, {7, 3, {1, 6, 4}}}, {1, 7, 7, 7, 8, 0, 1, 7, 7, 7, 8, 0}, 1, 0},
};

// Clicks land on the cell under the mouse; Rotate is the right button, Undo both.
const Case CLICK_CASES[] = {
    {"a box row clicked, then a square", {"L(-2,5)", "L(0,1)", "L(0,1)", "=", "AltQ"},
     {{0, 1, {2, 4, 2}}}, {1, 7, 7, 6, 8, 0, 2, 7, 7, 7, 8, 0}, 1, 0},
    {"a right click on another square: a move and one turn at once",
     {"L(0,1)", "R(0,3)", "L(0,3)", "=", "AltQ"}, {{0, 1, EMPTY}, {0, 3, {1, 1, 4}}}, ENTRY, 1, 0},
    {"a right click on the first pick: a direct turn", {"L(0,0)", "R(0,0)", "L(0,0)", "=", "AltQ"},
     {{0, 0, {1, 2, 4}}}, ENTRY, 1, 0},
    {"a right click from a box is refused and undoes", {"L(-2,3)", "R(0,3)", "=", "AltQ"},
     {{0, 3, EMPTY}}, ENTRY, 1, 1},
    {"both buttons in the turning phase undo", {"L(-2,5)", "L(0,1)", "B(0,1)", "=", "AltQ"},
     {{0, 1, P1PAWN}}, ENTRY, 1, 1},
    {"a click elsewhere in the turning phase stays on the square",
     {"L(-2,3)", "L(0,1)", "L(-2,1)", "=", "@0,1", "AltQ"}, {{0, 1, P2ROOK}},
     {1, 6, 7, 7, 8, 0, 2, 7, 7, 7, 8, 0}, 1, 0},
    {"a click in the gap beside the board lands in the box",
     {"L(-1,3)", "@-2,3", "L(3,3)", "L(3,3)", "=", "AltQ"}, {{3, 3, P2ROOK}},
     {1, 6, 7, 7, 8, 0, 1, 7, 7, 7, 8, 0}, 1, 0},
    {"a click on row 0 beside the board is row 1", {"L(9,0)", "=", "@9,1", "AltQ"}, {}, ENTRY, 2, 0},
};

// F1 and Alt+C call the play menu and the DOS shell, which return here without a screen
// of their own yet: the editor's part is to end (the menu's Esc and Quit do the same),
// unless a king is missing.
const Case HOTKEY_CASES[] = {
    // Esc leaves the play menu; no COMMAND.COM is on this machine's drive, so the shell's
    // notice takes a key.
    {"F1 leaves through the play menu", {"Right*5", "Up*2", "a", "=", "F1", "Esc"}, {}, ENTRY, 2, 0},
    {"Alt+C leaves through the shell", {"=", "AltC", "x"}, {}, ENTRY, 1, 0},
    {"F1 in the turning phase keeps the step and leaves",
     {"=", "Left*4", "Down*2", "a", "Right", "Up*4", "a", "r", "F1", "Esc"}, {{0, 1, {2, 4, 3}}},
     ENTRY, 1, 0},
    {"F1 and Alt+C with a king missing: the message instead",
     {"Up*3", "Right", "a", "Left*5", "a", "F1", "?msg", "x", "AltC", "?msg", "x", "=0",
      "Right*4", "Down*6", "a", "Left", "Up*7", "@7,0", "a", "a", "=0", "AltC", "x"},
     {{4, 0, EMPTY}, {7, 0, {1, 6, 4}}}, {1, 7, 7, 7, 8, 0, 1, 8, 7, 7, 8, 0}, 1, 0},
};

struct Steps : Editor {
  // Every case on a fresh game screen of each adapter given.
  void run_each(std::span<const Case> cases, std::initializer_list<int16_t> drivers,
                bool mouse = true) {
    for (int16_t driver : drivers) {
      for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "driver " << driver << ": " << c.name);
        start(driver, mouse);
        run(c);
      }
    }
  }

  void run(const Case& c) {
    const size_t mark = machine::speaker_change_count();
    ASSERT_TRUE(edit(c.inputs));
    EXPECT_EQ(error_beeps(mark), c.beeps);
    game_screen_test::expect_cells(c.cells);
    EXPECT_EQ(CURRENTPLAYER, c.player);
    ASSERT_FALSE(looks.empty());
    EXPECT_EQ(looks.back().boxes, c.boxes);
    expect_left_for_the_game();
    expect_looks_as_fresh();
  }

  // The way out: the game screen from the model, no kills, the flags for the turn loop.
  static void expect_left_for_the_game() {
    EXPECT_FALSE(EDIT);
    EXPECT_FALSE(QUIT);
    EXPECT_FALSE(HALTPROGRAM);
    EXPECT_FALSE(ABSOLUTEQUIT);
    EXPECT_FALSE(SAVE);
    EXPECT_TRUE(DIP);
    EXPECT_EQ(counts(), Counts(12, 0));
    EXPECT_TRUE(machine::video().graphics);
    game_screen_test::expect_picture_as_redrawn();
  }
};

TEST_F(Steps, ByKeyboardOnEachLayout) { run_each(KEY_CASES, {9, 3, 1}); }

TEST_F(Steps, ByKeyboardWithoutAMouse) { run_each(KEY_CASES, {9}, false); }

TEST_F(Steps, HotKeysThroughThePlayMenuAndTheShell) { run_each(HOTKEY_CASES, {9, 1}); }

// Each kind out of each box, onto rows 3 (box 1) and 4 (box 2); the kings once their own
// have gone to the eraser.
TEST_F(Steps, EveryKindComesOutOfItsBoxFacingAsTheBoxShowsIt) {
  start(9);
  std::vector<std::string> inputs;
  auto add = [&](std::vector<std::string> keys) { inputs.insert(inputs.end(), keys.begin(), keys.end()); };
  add(pick(4, 0));
  add(pick(-2, 1));
  add(pick(4, 7));
  add(pick(-2, 1));
  for (int kind = 1; kind <= 6; ++kind) {
    add(pick(-2, kind + 1));
    add(pick(kind - 1, 3));
    inputs.push_back("a");
    add(pick(9, kind + 1));
    add(pick(kind - 1, 4));
    inputs.push_back("a");
  }
  inputs.push_back("=");
  inputs.push_back("AltQ");
  ASSERT_TRUE(edit(inputs));
  const uint8_t LEFTBOX[7] = {0, 1, 2, 1, 2, 0, 2}, RIGHTBOX[7] = {0, 1, 1, 1, 4, 0, 4};
  for (uint8_t kind = 1; kind <= 6; ++kind) {
    EXPECT_EQ(PIECEDATA[kind - 1][3], (CELLTYPE{2, kind, LEFTBOX[kind]})) << "kind " << int(kind);
    EXPECT_EQ(PIECEDATA[kind - 1][4], (CELLTYPE{1, kind, RIGHTBOX[kind]})) << "kind " << int(kind);
  }
  expect_looks_as_fresh();
}

TEST_F(Steps, ByMouseOnEachLayout) { run_each(CLICK_CASES, {9, 3, 1}); }

}  // namespace
}  // namespace editor_test
