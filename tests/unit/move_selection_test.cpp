// Whole selections through CHANGEPIECE, driven key by key and click by click as the turn
// loop would: the board model, the tally, GAMEOVER and the flags each one leaves, and the
// picture, which after every completed, undone or abandoned selection must be the one that
// a full redraw from the model gives.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game_screen_fixture.h"
#include "lasgraph/figures.h"
#include "lasgraph/graphics.h"
#include "lasgraph/input.h"
#include "lasgraph/panels.h"
#include "lasgraph/state.h"
#include "lumjoust/changepiece.h"
#include "lumjoust/firelaser.h"
#include "machine_fixture.h"
#include "mouselib/mouselib.h"
#include "pc/graph/graph.h"
#include "pc/machine/bios/keyboard.h"
#include "pc/machine/devices/mouse.h"

namespace {

using namespace game_screen_test;

// BIOS words of the keys used.
constexpr uint16_t ch(char c) { return uint16_t(uint8_t(c)); }
constexpr uint16_t ext(uint8_t scan) { return uint16_t(scan << 8); }
constexpr uint16_t UP = ext(0x48), DOWN = ext(0x50), LEFT = ext(0x4B), RIGHT = ext(0x4D),
                   ALT_Q = ext(0x10), ALT_E = ext(0x12), ALT_S = ext(0x1F), F1 = ext(0x3B),
                   ESC = 0x011B;

// One input: a token "a", "Up", "AltQ" ... is a key; "L34", "R34", "B34" a left, right or
// both-button click on square (3, 4).
std::deque<std::string> player;

uint16_t key_of(const std::string& t) {
  if (t == "Up") return UP;
  if (t == "Down") return DOWN;
  if (t == "Left") return LEFT;
  if (t == "Right") return RIGHT;
  if (t == "AltQ") return ALT_Q;
  if (t == "AltE") return ALT_E;
  if (t == "AltS") return ALT_S;
  if (t == "F1") return F1;
  if (t == "Esc") return ESC;
  return ch(t[0]);
}

void next_input(bool) {
  if (player.empty()) {
    ADD_FAILURE() << "the program waited with nothing more to do";
    machine::key_push(ALT_Q);  // ends any selection
    return;
  }
  const std::string t = player.front();
  player.pop_front();
  if (t.size() == 3 && (t[0] == 'L' || t[0] == 'R' || t[0] == 'B')) {
    click_cell(t[0], t[1] - '0', t[2] - '0');
    return;
  }
  machine::key_push(key_of(t));
}

// A piece put on the board before a case.
struct Put {
  uint8_t piece;
  int16_t x, y;
  uint8_t facing, owner;
};

// The board of most cases, player 1 to move. Player 1's king looks up, off the board, so
// that a shot destroys nothing.
const std::vector<Put> BOARD1 = {
    {6, 0, 0, 1, 1}, {3, 1, 0, 1, 1}, {4, 2, 0, 2, 1}, {5, 3, 0, 0, 1}, {2, 7, 0, 4, 1},
    {1, 3, 1, 3, 1}, {1, 5, 1, 3, 1},
    {3, 3, 2, 1, 2}, {1, 4, 2, 1, 2}, {6, 2, 2, 4, 2}, {5, 6, 3, 0, 2}, {4, 5, 5, 4, 2},
    {2, 7, 5, 1, 2},
};

void draw(const Put& p) {
  const uint8_t color = p.owner == 1 ? PLAYER1COLOR : PLAYER2COLOR;
  DRAWFIGURE(p.piece, p.x, p.y, p.facing, color, p.owner);
}

struct Selection : ::testing::Test {
  void SetUp() override {
    machine_test::install_host(next_input);
    player.clear();
  }
  void TearDown() override { graph::RESTORECRTMODE(); }

  // A game screen with the pieces given, as INITBOARD and a turn-loop pass leave it.
  static void start(int16_t driver, const std::vector<Put>& pieces, bool mouse = true) {
    start_game_screen(driver, mouse, [&] {
      for (const Put& p : pieces) draw(p);
    });
    MOVED = true;
  }

  // One pass of the turn loop with the cursor on FROM: the colours, the input that starts
  // the selection (the first of INPUTS), CHANGEPIECE, the shot and the cursor put back.
  static void turn(POINTERTYPE from, std::vector<std::string> inputs) {
    player.assign(inputs.begin(), inputs.end());
    ERASEUNDOBUTTON();
    POINTERCOLOR = CURRENTPLAYER == 1 ? PLAYER1POINTERCOLOR : PLAYER2POINTERCOLOR;
    PLAYERCOLOR = CURRENTPLAYER == 1 ? PLAYER1COLOR : PLAYER2COLOR;
    POINTER = from;
    DRAWPOINTER(POINTER.X, POINTER.Y, POINTERCOLOR);
    OLDPOINTER = POINTER;
    CASEKEYBOARD();
    ASSERT_TRUE(SELECTED || ROTATE) << "the first input must choose the piece";
    ASSERT_EQ(PIECEDATA[POINTER.X][POINTER.Y].PLAYER, CURRENTPLAYER);
    CHANGEPIECE();
    returned_fire = FIRE;
    if (FIRE) {  // chosen with Fire on an illegal square: the loop fires
      FIRELASER();
      CURRENTPLAYER = CURRENTPLAYER == 1 ? 2 : 1;
      DRAWCONTROLPANEL();
    }
    ERASEPOINTER(OLDPOINTER.X, OLDPOINTER.Y);
    if (QUIT) POINTER = OLDPOINTER;
    EXPECT_TRUE(player.empty()) << "inputs left unused: " << player.size();
  }

  // The picture now, with the next pass's empty Undo button and the credits line, equals
  // what a redraw from the board model and the tally draws.
  static void expect_picture_from_model() {
    ERASEUNDOBUTTON();
    DRAWCREDITS();
    expect_picture_as_redrawn();
  }

  static bool returned_fire;
};
bool Selection::returned_fire = false;

// The outcome of one case: cells that must hold given contents, the player to move,
// the tally of player 1, GAMEOVER and the beeps.
struct Case {
  const char* name;
  POINTERTYPE from;
  std::vector<std::string> inputs;
  std::vector<Cell> cells;
  int player;
  std::vector<int> p1kills;  // pawn ... king
  bool gameover;
  int beeps;
};

const std::vector<int> NOKILLS = {0, 0, 0, 0, 0, 0};

const Case CASES[] = {
    {"pawn jumps the knight, confirmed", {3, 1}, {"a", "Down", "Down", "a", "a"},
     {{3, 1, EMPTY}, {3, 2, EMPTY}, {3, 3, {1, 1, 3}}}, 2, {0, 0, 1, 0, 0, 0}, false, 0},
    {"pawn jumps the knight, undone", {3, 1}, {"a", "Down", "Down", "a", "u"},
     {{3, 1, {1, 1, 3}}, {3, 2, {2, 3, 1}}, {3, 3, EMPTY}}, 1, NOKILLS, false, 1},
    {"diagonal take with keys in between, counted once", {3, 1},
     {"a", "Right", "Down", "a", "Up", "z", "AltS", "r", "a"},
     {{3, 1, EMPTY}, {4, 2, {1, 1, 4}}}, 2, {1, 0, 0, 0, 0, 0}, false, 3},
    {"diagonal take, undone", {3, 1}, {"a", "Right", "Down", "a", "Esc"},
     {{3, 1, {1, 1, 3}}, {4, 2, {2, 1, 1}}}, 1, NOKILLS, false, 1},
    {"the king taken diagonally", {3, 1}, {"a", "Left", "Down", "a", "a"},
     {{3, 1, EMPTY}, {2, 2, {1, 1, 3}}}, 2, {0, 0, 0, 0, 0, 1}, true, 0},
    {"the king taken, undone", {3, 1}, {"a", "Left", "Down", "a", "u"},
     {{3, 1, {1, 1, 3}}, {2, 2, {2, 6, 4}}}, 1, NOKILLS, false, 1},
    {"rook turned in place", {7, 0}, {"r", "a", "a"}, {{7, 0, {1, 2, 1}}}, 2, NOKILLS, false,
     0},
    {"rook turned in place, undone", {7, 0}, {"r", "r", "a", "u"}, {{7, 0, {1, 2, 4}}}, 1,
     NOKILLS, false, 1},
    {"turned four times and accepted: nothing done", {7, 0}, {"r", "r", "r", "r", "a"},
     {{7, 0, {1, 2, 4}}}, 1, NOKILLS, false, 1},
    {"rook turned, then blocked: turns taken back", {7, 0},
     {"r", "r", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "a"},
     {{7, 0, {1, 2, 4}}, {7, 5, {2, 2, 1}}}, 1, NOKILLS, false, 1},
    {"rook onto the opponent's rook, turned there", {7, 0},
     {"a", "Down", "Down", "Down", "Down", "Down", "a", "r", "r", "a"},
     {{7, 0, EMPTY}, {7, 5, {1, 2, 2}}}, 2, {0, 1, 0, 0, 0, 0}, false, 0},
    {"knight onto an own pawn", {1, 0}, {"a", "Right", "Right", "Down", "a"},
     {{1, 0, {1, 3, 1}}, {3, 1, {1, 1, 3}}}, 1, NOKILLS, false, 1},
    {"knight jumps out", {1, 0}, {"a", "Left", "Down", "Down", "a", "a"},
     {{1, 0, EMPTY}, {0, 2, {1, 3, 1}}}, 2, NOKILLS, false, 0},
    {"queen takes the queen whose facing byte is 3", {3, 0},
     {"a", "Right", "Right", "Right", "Down", "Down", "Down", "a", "a"},
     {{3, 0, EMPTY}, {6, 3, {1, 5, 3}}}, 2, {0, 0, 0, 0, 1, 0}, false, 0},
    {"queen takes the queen, undone", {3, 0},
     {"a", "Right", "Right", "Right", "Down", "Down", "Down", "a", "u"},
     {{3, 0, {1, 5, 0}}, {6, 3, {2, 5, 3}}}, 1, NOKILLS, false, 1},
    {"a click on another own pawn changes the selection", {5, 1}, {"L51", "L31", "L33", "L33"},
     {{5, 1, {1, 1, 3}}, {3, 1, EMPTY}, {3, 2, EMPTY}, {3, 3, {1, 1, 3}}}, 2,
     {0, 0, 1, 0, 0, 0}, false, 0},
    {"a click on the selected piece keeps it", {5, 1}, {"L51", "L51", "L53", "L53"},
     {{5, 1, EMPTY}, {5, 3, {1, 1, 3}}}, 2, NOKILLS, false, 0},
    {"both buttons in the confirmation: the same piece again", {3, 1},
     {"L31", "L33", "B33", "R31", "L31", "a"},
     {{3, 1, {1, 1, 4}}, {3, 2, {2, 3, 1}}, {3, 3, EMPTY}}, 2, NOKILLS, false, 0},
    {"a click elsewhere in the confirmation stays on the square", {5, 1},
     {"L51", "L52", "L77"}, {{5, 1, EMPTY}, {5, 2, {1, 1, 3}}, {7, 7, EMPTY}}, 2, NOKILLS,
     false, 0},
    {"Fire on an illegal square: the turns stay, the shot passes the turn", {7, 0},
     {"r", "Left", "Down", "f"}, {{7, 0, {1, 2, 1}}, {6, 1, EMPTY}}, 2, NOKILLS, false, 0},
    {"Fire on the take: not counted here", {3, 1}, {"a", "Right", "Down", "f"},
     {{3, 1, EMPTY}, {4, 2, {1, 1, 3}}}, 2, NOKILLS, false, 0},
    {"Fire on the jump: the jumped knight counts", {3, 1}, {"a", "Down", "Down", "f"},
     {{3, 2, EMPTY}, {3, 3, {1, 1, 3}}}, 2, {0, 0, 1, 0, 0, 0}, false, 0},
    {"Accept, then Fire: counted once", {3, 1}, {"a", "Right", "Down", "a", "f"},
     {{3, 1, EMPTY}, {4, 2, {1, 1, 3}}}, 2, {1, 0, 0, 0, 0, 0}, false, 0},
};

// One case on a fresh game screen: the turn, then the board model, the tally, GAMEOVER,
// the beeps and the picture it leaves.
void run(const Case& c, int16_t driver, bool mouse = true) {
  Selection::start(driver, BOARD1, mouse);
  PIECEDATA[6][3].ROTATION = 3;  // as a queen keeps it after a take of her own
  const size_t mark = machine::speaker_change_count();
  Selection::turn(c.from, c.inputs);
  expect_cells(c.cells);
  EXPECT_EQ(CURRENTPLAYER, c.player);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(KILLS[1][k], c.p1kills[k - 1]) << "player 1, kind " << k;
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(KILLS[2][k], 0) << "player 2, kind " << k;
  EXPECT_EQ(GAMEOVER, c.gameover);
  EXPECT_FALSE(FIRE);
  EXPECT_EQ(error_beeps(mark), c.beeps);
  Selection::expect_picture_from_model();
}

TEST_F(Selection, EachCaseLeavesTheModelAndAPictureThatARedrawGivesAgain) {
  for (int16_t driver : {9, 3, 1}) {
    for (const Case& c : CASES) {
      SCOPED_TRACE(::testing::Message() << "driver " << driver << ": " << c.name);
      run(c, driver);
    }
  }
}

TEST_F(Selection, WithoutAMouseTheKeyboardCasesGoTheSameWay) {
  for (const Case& c : CASES) {
    if (c.inputs[0][0] == 'L') continue;
    SCOPED_TRACE(c.name);
    run(c, 9, false);
  }
}

// Menu keys give a selection up silently, and are refused (with a beep) while a move
// waits; Alt+Q leaves either state with the board as it was.
struct FlagCase {
  const char* name;
  POINTERTYPE from;
  std::vector<std::string> inputs;
  std::vector<Cell> cells;
  int player, beeps;
  bool skip, menu, save, edit, halt, gameover;
  bool origin_frame_stays;  // Alt+Q in the selection: the game-over screen follows
};

const FlagCase FLAG_CASES[] = {
    {"F1 in the selection", {7, 0}, {"r", "F1"}, {{7, 0, {1, 2, 4}}}, 1, 0, true, true, false,
     false, false, false, false},
    {"Alt+S while the move waits", {5, 1}, {"a", "Down", "a", "AltS", "a"},
     {{5, 1, EMPTY}, {5, 2, {1, 1, 3}}}, 2, 1, false, false, false, false, false, false, false},
    {"Alt+E while the move waits: no editor afterwards", {5, 1}, {"a", "Down", "a", "AltE", "a"},
     {{5, 1, EMPTY}, {5, 2, {1, 1, 3}}}, 2, 1, false, false, false, false, false, false, false},
    {"Alt+E while the move waits, then Undo", {5, 1}, {"a", "Down", "a", "AltE", "u"},
     {{5, 1, {1, 1, 3}}, {5, 2, EMPTY}}, 1, 2, false, false, false, false, false, false, false},
    {"Alt+Q in the selection, the cursor on another piece", {3, 1},
     {"r", "Right", "Right", "AltQ"}, {{3, 1, {1, 1, 3}}, {5, 1, {1, 1, 3}}}, 1, 0, false,
     false, false, false, true, false, true},
    {"Alt+Q while the jump waits", {3, 1}, {"a", "Down", "Down", "a", "AltQ"},
     {{3, 1, {1, 1, 3}}, {3, 2, {2, 3, 1}}, {3, 3, EMPTY}}, 1, 0, false, false, false, false,
     true, false, false},
    {"Alt+Q while the take of the king waits", {3, 1}, {"a", "Left", "Down", "a", "AltQ"},
     {{3, 1, {1, 1, 3}}, {2, 2, {2, 6, 4}}}, 1, 0, false, false, false, false, true, false, false},
};

TEST_F(Selection, MenuKeysAndAltQ) {
  for (const FlagCase& c : FLAG_CASES) {
    SCOPED_TRACE(c.name);
    start(9, BOARD1);
    const size_t mark = machine::speaker_change_count();
    turn(c.from, c.inputs);
    expect_cells(c.cells);
    EXPECT_EQ(CURRENTPLAYER, c.player);
    EXPECT_EQ(error_beeps(mark), c.beeps);
    EXPECT_EQ(SKIP, c.skip);
    EXPECT_EQ(MENU, c.menu);
    EXPECT_EQ(SAVE, c.save);
    EXPECT_EQ(EDIT, c.edit);
    EXPECT_EQ(HALTPROGRAM, c.halt);
    EXPECT_EQ(GAMEOVER, c.gameover);
    for (int p = 1; p <= 2; ++p)
      for (int k = 1; k <= 6; ++k) EXPECT_EQ(KILLS[p][k], 0);
    // Alt+Q in the selection takes the frame off the cursor square only; the origin's
    // frame stays for the game-over screen that follows. Everything else is as redrawn.
    if (c.origin_frame_stays) ERASEPOINTER(c.from.X, c.from.Y);
    expect_picture_from_model();
  }
}

// While a destination waits the mouse is held on that square (the click on (7, 7) in the
// cases above lands on the destination, without the beep of a cursor put back); once the
// move stands, or is given up, the whole board can be reached again.
TEST_F(Selection, AfterwardsTheMouseHasTheWholeBoardAgain) {
  for (const std::vector<std::string>& inputs :
       {std::vector<std::string>{"L51", "L52", "L52"}, std::vector<std::string>{"L51", "L55"},
        std::vector<std::string>{"L51", "L52", "u"}}) {
    SCOPED_TRACE(inputs.back());
    start(9, BOARD1);
    turn({5, 1}, inputs);
    machine::HostMouse& m = machine::host_mouse();
    m.x = GRIDSTARTX + 7 * (BOXSIZE + 1) + BOXSIZE / 2;
    m.y = GRIDSTARTY + 7 * (BOXSIZE + 1) + BOXSIZE / 2;
    m.moved = true;
    uint8_t buttons = 0;
    uint16_t x = 0, y = 0;
    GETMOUSEPOSITIONANDBUTTONSTATUS(buttons, x, y);
    EXPECT_EQ(x, m.x);
    EXPECT_EQ(y, m.y);
  }
}

}  // namespace
