// The input routine with a mouse, against the machine's mouse driver: a click means the
// square under it on every adapter (the 320-pixel modes report x doubled), the buttons
// give Accept, Rotate and Undo, a key wins over the mouse; and the limits that
// RESTRICTMOUSE hands to the driver for the board, one square and the whole screen.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "lasgraph/graphics.h"
#include "lasgraph/input.h"
#include "lasgraph/state.h"
#include "machine_fixture.h"
#include "mouselib/mouselib.h"
#include "pc/graph/graph.h"
#include "pc/machine/devices/interrupts.h"
#include "pc/machine/bios/keyboard.h"
#include "pc/machine/devices/mouse.h"
#include "pc/machine/bios/mouse_driver.h"
#include "pc/machine/sound/speaker.h"
#include "pc/host/sdl/mouse_input.h"

namespace {

// What the player does each time the program waits for input, in order.
std::deque<std::function<void()>> player;

void next_move(bool) {
  if (player.empty()) {
    ADD_FAILURE() << "the program waited with nothing more to do";
    machine::key_push(0x011B);  // Esc, so that the wait ends
    return;
  }
  std::function<void()> move = player.front();
  player.pop_front();
  move();
}

void press(int x, int y, uint8_t buttons) {
  machine::HostMouse& m = machine::host_mouse();
  m.x = x;
  m.y = y;
  m.moved = true;
  m.buttons |= buttons;
}

void release(uint8_t buttons) {
  machine::HostMouse& m = machine::host_mouse();
  m.buttons &= uint8_t(~buttons);
  m.moved = true;
}

// A click seen pressed once by the driver, let go before its next look.
void click(int x, int y, uint8_t buttons) {
  press(x, y, buttons);
  machine::host_mouse().release_at_next_poll = buttons;
}

struct Layout {
  const char* name;
  int16_t driver;
  int16_t boxsize, gridstartx, gridstarty;
};

// The board layout of each adapter the game runs on.
const Layout ADAPTERS[] = {
    {"CGA", 1, 19, 80, 8},   {"MCGA", 2, 19, 80, 8},     {"AT&T 400", 8, 19, 80, 8},
    {"EGA", 3, 34, 180, 15}, {"EGA64", 4, 34, 180, 15},  {"VGA", 9, 47, 128, 20},
    {"IBM 8514", 6, 47, 128, 20},
};

struct Mouse : ::testing::Test {
  void SetUp() override {
    machine_test::install_host(next_move);
    player.clear();
  }
  void TearDown() override { graph::RESTORECRTMODE(); }

  static void enter(const Layout& l) {
    GD = l.driver;
    INITGRAPHICS(GD, GM);
    ASSERT_EQ(BOXSIZE, l.boxsize);
    ASSERT_EQ(GRIDSTARTX, l.gridstartx);
    ASSERT_EQ(GRIDSTARTY, l.gridstarty);
    machine_test::plug_in_mouse();
    uint8_t buttons = 0;
    INITMOUSE(MSUCCESS, buttons);
    ASSERT_TRUE(MSUCCESS);
    SETMOUSELIMITS(0, 0, 65535, 65535);  // nothing of RESTRICTMOUSE in the way
  }

  // One input from the cursor at FROM, with the player's moves queued.
  static void input(POINTERTYPE from) {
    POINTER = OLDPOINTER = from;
    CASEKEYBOARD();
    EXPECT_TRUE(player.empty()) << "moves left unused";
  }
};

// Pixels of a square's interior: its grid lines are at left and left + BOXSIZE + 1.
int left_of(const Layout& l, int x) { return l.gridstartx + x * (l.boxsize + 1); }
int top_of(const Layout& l, int y) { return l.gridstarty + y * (l.boxsize + 1); }

TEST_F(Mouse, AClickAnywhereInASquareChoosesThatSquareOnEveryAdapter) {
  for (const Layout& l : ADAPTERS) {
    SCOPED_TRACE(l.name);
    enter(l);
    for (int16_t x = 0; x <= 7; ++x) {
      for (int16_t y = 0; y <= 7; ++y) {
        // The first and the last interior pixel of the square.
        for (int corner = 0; corner <= 1; ++corner) {
          const int px = left_of(l, x) + 1 + corner * (l.boxsize - 1);
          const int py = top_of(l, y) + 1 + corner * (l.boxsize - 1);
          SCOPED_TRACE(::testing::Message() << "square " << x << "," << y << " pixel " << px
                                            << "," << py);
          player = {[=] { click(px, py, machine::MOUSE_LEFT); }};
          const size_t tones = machine::speaker_change_count();
          input({3, 3});
          EXPECT_EQ(POINTER.X, x);
          EXPECT_EQ(POINTER.Y, y);
          EXPECT_TRUE(SELECTED);
          EXPECT_FALSE(MOVED);
          EXPECT_FALSE(KEYBOARD);
          EXPECT_TRUE(machine::speaker_changes(tones).empty()) << "a click does not beep";
        }
      }
    }
    machine::remove_mouse_driver();
  }
}

// The routine first puts the mouse on the middle of the cursor square, so a click where
// the mouse already is keeps the cursor there.
TEST_F(Mouse, TheMouseStartsOnTheCursorSquare) {
  for (const Layout& l : ADAPTERS) {
    SCOPED_TRACE(l.name);
    enter(l);
    player = {[] {
      const machine::MousePointerView v = machine::mouse_pointer();
      press(v.x, v.y, machine::MOUSE_LEFT);
      machine::host_mouse().release_at_next_poll = machine::MOUSE_LEFT;
    }};
    input({5, 6});
    EXPECT_EQ(POINTER.X, 5);
    EXPECT_EQ(POINTER.Y, 6);
    machine::remove_mouse_driver();
  }
}

// A tap of the window's mouse: press and release arrive in one batch of events, before the
// driver looks. The press is still seen, and the square under it chosen; a right tap rotates.
TEST_F(Mouse, APressAndReleaseBetweenTwoLooksIsStillAClick) {
  const Layout& vga = ADAPTERS[5];
  const int px = left_of(vga, 4) + 10, py = top_of(vga, 6) + 10;  // square (4, 6)
  enter(vga);
  for (const Uint8 button : {Uint8(SDL_BUTTON_LEFT), Uint8(SDL_BUTTON_RIGHT)}) {
    SCOPED_TRACE(button == SDL_BUTTON_LEFT ? "left" : "right");
    player = {[=] {
      host::sdl::MouseInput window_mouse;
      press(px, py, 0);
      window_mouse.on_button(button, true);
      window_mouse.on_button(button, false);
    }};
    input({0, 0});
    EXPECT_EQ(SELECTED, button == SDL_BUTTON_LEFT);
    EXPECT_EQ(ROTATE, button == SDL_BUTTON_RIGHT);
    EXPECT_EQ(POINTER.X, 4);
    EXPECT_EQ(POINTER.Y, 6);
    EXPECT_EQ(machine::host_mouse().buttons, 0) << "the button stays down";
  }
}

TEST_F(Mouse, TheButtonsGiveAcceptRotateAndUndo) {
  const Layout& vga = ADAPTERS[5];
  const int px = left_of(vga, 5) + 20, py = top_of(vga, 2) + 20;  // square (5, 2)
  struct Case {
    const char* name;
    std::vector<std::function<void()>> moves;
    bool selected, rotate, quit, moved, beep;
  } cases[] = {
      {"left", {[=] { click(px, py, machine::MOUSE_LEFT); }}, true, false, false, false, false},
      {"right", {[=] { click(px, py, machine::MOUSE_RIGHT); }}, false, true, false, false, false},
      {"both at once",
       {[=] { click(px, py, machine::MOUSE_LEFT | machine::MOUSE_RIGHT); }},
       false, false, true, true, false},
      {"left, right added, both let go",
       {[=] { press(px, py, machine::MOUSE_LEFT); },
        [] { press(machine::host_mouse().x, machine::host_mouse().y, machine::MOUSE_RIGHT); },
        [] { release(machine::MOUSE_LEFT | machine::MOUSE_RIGHT); }},
       false, false, true, true, false},
      {"left, right added, left let go first",
       {[=] { press(px, py, machine::MOUSE_LEFT); },
        [] { press(machine::host_mouse().x, machine::host_mouse().y, machine::MOUSE_RIGHT); },
        [] { release(machine::MOUSE_LEFT); }, [] { release(machine::MOUSE_RIGHT); }},
       false, false, true, true, false},
      {"middle", {[=] { click(px, py, machine::MOUSE_MIDDLE); }}, false, false, false, true,
       true},
  };
  enter(vga);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player.assign(c.moves.begin(), c.moves.end());
    const size_t tones = machine::speaker_change_count();
    input({3, 3});
    EXPECT_EQ(POINTER.X, 5);
    EXPECT_EQ(POINTER.Y, 2);
    EXPECT_EQ(SELECTED, c.selected);
    EXPECT_EQ(ROTATE, c.rotate);
    EXPECT_EQ(QUIT, c.quit);
    EXPECT_EQ(MOVED, c.moved);
    EXPECT_FALSE(KEYBOARD);
    EXPECT_EQ(machine::speaker_changes(tones).size(), c.beep ? 2u : 0u);
  }
}

TEST_F(Mouse, AKeyWinsOverTheMouse) {
  const Layout& vga = ADAPTERS[5];
  enter(vga);
  const int px = left_of(vga, 6) + 10, py = top_of(vga, 1) + 10;  // square (6, 1)

  // The mouse moves without a click, then a key comes.
  player = {[=] { press(px, py, 0); }, [] { machine::key_push(0x4D00); }};  // Right
  input({3, 3});
  EXPECT_EQ(POINTER.X, 4);
  EXPECT_EQ(POINTER.Y, 3);
  EXPECT_TRUE(MOVED);
  EXPECT_TRUE(KEYBOARD);

  // A click and a key seen together: the cursor stays, the key and the button both count.
  player = {[=] {
    click(px, py, machine::MOUSE_LEFT);
    machine::key_push(0x2166);  // f
  }};
  input({3, 3});
  EXPECT_EQ(POINTER.X, 3);
  EXPECT_EQ(POINTER.Y, 3);
  EXPECT_TRUE(FIRE);
  EXPECT_TRUE(SELECTED);
  EXPECT_FALSE(MOVED);
}

TEST_F(Mouse, AClickBesideTheBoardIsClampedToTheEdge) {
  const Layout& vga = ADAPTERS[5];
  enter(vga);
  player = {[] { click(600, 460, machine::MOUSE_RIGHT); }};
  input({3, 3});
  EXPECT_EQ(POINTER.X, 7);
  EXPECT_EQ(POINTER.Y, 7);
  EXPECT_TRUE(ROTATE);
}

// RESTRICTMOUSE against a driver that only records functions 7 and 8.
struct Limits {
  uint16_t x1, x2, y1, y2;
};
std::vector<std::pair<uint16_t, std::pair<uint16_t, uint16_t>>> calls;

struct Restrict : Mouse {
  void SetUp() override {
    Mouse::SetUp();
    calls.clear();
    machine::set_vector(0x33, {0x0D00, 0x0010}, [](machine::REGISTERS& r) {
      calls.push_back({r.AX, {r.CX, r.DX}});
    });
  }
  void TearDown() override {
    machine::set_vector(0x33, {}, {});
    Mouse::TearDown();
  }
};

TEST_F(Restrict, EachRangeGetsItsLimitsOnEachAdapter) {
  // Expected values from the layout: CGA-class x doubled (board 80..240 of 320, as 160..480);
  // EGA board 180..459, VGA 128..511; one square at (2, 5); the screen less the panel.
  struct Case {
    int16_t driver;
    uint8_t range;
    POINTERTYPE pointer;
    Limits want;
  } cases[] = {
      {1, BOARD, {3, 3}, {160, 480, 8, 167}},
      {2, BOARD, {3, 3}, {160, 480, 8, 167}},
      {8, BOARD, {0, 0}, {160, 480, 8, 167}},
      {3, BOARD, {3, 3}, {180, 459, 15, 294}},
      {4, BOARD, {7, 7}, {180, 459, 15, 294}},
      {9, BOARD, {3, 3}, {128, 511, 20, 404}},
      {6, BOARD, {3, 3}, {128, 511, 20, 404}},
      {1, SQUARE, {2, 5}, {244, 278, 109, 125}},
      {8, SQUARE, {0, 0}, {166, 200, 9, 25}},
      {3, SQUARE, {2, 5}, {252, 282, 191, 222}},
      {9, SQUARE, {2, 5}, {226, 269, 261, 305}},
      {6, SQUARE, {7, 7}, {466, 509, 357, 401}},
      {2, SCREEN, {3, 3}, {0, 630, 0, 190}},
      {4, SCREEN, {3, 3}, {0, 630, 0, 294}},
      {9, SCREEN, {3, 3}, {0, 630, 0, 404}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "driver " << c.driver << " range " << int(c.range));
    GD = c.driver;
    INITGRAPHICS(GD, 0);
    MSUCCESS = true;
    POINTER = c.pointer;
    calls.clear();
    RESTRICTMOUSE(c.range);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, 7);  // horizontal first
    EXPECT_EQ(calls[1].first, 8);
    const Limits got{calls[0].second.first, calls[0].second.second, calls[1].second.first,
                     calls[1].second.second};
    EXPECT_EQ(got.x1, c.want.x1);
    EXPECT_EQ(got.x2, c.want.x2);
    EXPECT_EQ(got.y1, c.want.y1);
    EXPECT_EQ(got.y2, c.want.y2);
  }
}

TEST_F(Restrict, NothingWithoutAMouseOrOnAnotherAdapter) {
  GD = 9;
  INITGRAPHICS(GD, 0);
  RESTRICTMOUSE(BOARD);  // MSUCCESS false: no mouse
  EXPECT_TRUE(calls.empty());
  MSUCCESS = true;
  GD = 7;  // Hercules: no limits of its own
  INITGRAPHICS(GD, 0);
  for (uint8_t range : {BOARD, SQUARE, SCREEN}) RESTRICTMOUSE(range);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
