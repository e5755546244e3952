// The mouse driver behind INT 33h, called as a program calls it: registers in, registers out.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "machine_fixture.h"
#include "pc/dos/dos.h"
#include "pc/machine/devices/config.h"
#include "pc/machine/seam/input.h"
#include "pc/machine/devices/memory.h"
#include "pc/machine/devices/mouse.h"
#include "pc/machine/bios/mouse_driver.h"
#include "pc/machine/devices/video.h"

namespace {

using machine::REGISTERS;
using Pos = std::pair<int, int>;

// Counts how often the program would have had to wait for input. It sits outside the fixture
// because install_host takes a plain function pointer, so the lambdas passed to it can't capture
// anything.
int waits = 0;

// A screen of the given size; 0 x 0 is the text screen.
void screen(int width, int height) {
  // Sets only the fields of the video state that describe the mode; no real mode switch takes
  // place. A case that changes the size resets the driver afterwards, so that the pointer's range
  // and position follow the new screen.
  machine::Video& v = machine::video();
  v.graphics = width > 0;
  v.gfx.width = width;
  v.gfx.height = height;
}

struct Call {
  uint16_t ax, cx = 0, dx = 0;
};

// INTR works on r in place, so the returned registers hold the driver's answers where it gave any.
REGISTERS call(Call c) {
  REGISTERS r;
  r.AX = c.ax;
  r.CX = c.cx;
  r.DX = c.dx;
  dos::INTR(0x33, r);
  return r;
}

void run(const std::vector<Call>& calls) {
  for (const Call& c : calls) call(c);
}

// This is itself a poll (function 3): it takes up pending mouse motion and counts towards the
// empty polls that lead to a wait.
Pos where() {
  const REGISTERS r = call({3});
  return {r.CX, r.DX};
}

// The physical mouse moves to a picture pixel.
void host_moves(int x, int y) {
  // The position is in picture pixels, not in the driver's virtual coordinates: in the 320-wide
  // mode pixel 100 is reported as 200.
  machine::HostMouse& m = machine::host_mouse();
  m.x = x;
  m.y = y;
  m.moved = true;
}

struct MouseDriver : ::testing::Test {
  void SetUp() override {
    machine_test::install_host([](bool) { ++waits; });
    screen(640, 480);
    machine_test::plug_in_mouse();
    machine::input_found();  // no empty test left over from elsewhere
    waits = 0;
  }
};

TEST_F(MouseDriver, ResetAnswersAndCentresOnTheVirtualScreen) {
  struct Case {
    const char* mode;
    int width, height;
    Pos centre, far_corner;  // after reset; far_corner: where a move past the end stops
  };
  // The virtual screen is 640 wide in each of these modes, so the 320 mode centres at 320 too. In
  // text, positions fall on multiples of 8: the middle row 100 becomes 96, and the far corner is
  // cell (79, 24), or (632, 192).
  const Case cases[] = {
      {"VGA 640 x 480", 640, 480, {320, 240}, {639, 479}},
      {"EGA 640 x 350", 640, 350, {320, 175}, {639, 349}},
      {"CGA 640 x 200", 640, 200, {320, 100}, {639, 199}},
      {"CGA 320 x 200", 320, 200, {320, 100}, {639, 199}},
      {"text 80 x 25", 0, 0, {320, 96}, {632, 192}},
  };
  for (const Case& c : cases) {
    screen(c.width, c.height);
    const REGISTERS r = call({0});
    EXPECT_EQ(r.AX, 0xFFFF) << c.mode;
    EXPECT_EQ(r.BX, 2) << c.mode;
    EXPECT_EQ(where(), c.centre) << c.mode;
    // 0xFFFF has to count as a large unsigned value here; taken as -1 it would stop at the top
    // left corner.
    call({4, 0xFFFF, 0xFFFF});
    EXPECT_EQ(where(), c.far_corner) << c.mode;
  }
}

TEST_F(MouseDriver, HideCounterNeverRisesAboveZero) {
  struct Case {
    const char* what;
    std::vector<Call> calls;
    bool shown;
  };
  // Each row starts with a reset, which leaves the counter at -1; the pointer shows only at 0.
  // With two hides and one show it goes -1, 0, -1, -2, -1 and stays hidden. Three shows in a row
  // stop at 0, so a single hide is enough.
  const Case cases[] = {
      {"reset hides", {{0}}, false},
      {"one show", {{0}, {1}}, true},
      {"shows do not pile up", {{0}, {1}, {1}, {1}, {2}}, false},
      {"two hides need two shows", {{0}, {1}, {2}, {2}, {1}}, false},
      {"two hides, two shows", {{0}, {1}, {2}, {2}, {1}, {1}}, true},
      {"reset hides again", {{0}, {1}, {0}}, false},
  };
  for (const Case& c : cases) {
    run(c.calls);
    EXPECT_EQ(machine::mouse_pointer().shown, c.shown) << c.what;
  }
}

TEST_F(MouseDriver, RangesConfineThePointerAndAreTakenInEitherOrder) {
  struct Case {
    const char* what;
    std::vector<Call> calls;
    Pos expected;
  };
  // Setting a range moves a pointer that lies outside it to the nearest bound at once: from the
  // centre (320, 240), x range 400..500 gives 400 and y range 10..20 gives 20.
  const Case cases[] = {
      {"x range pulls the pointer in", {{0}, {7, 400, 500}}, {400, 240}},
      {"y range pulls the pointer in", {{0}, {8, 10, 20}}, {320, 20}},
      {"reversed bounds are swapped", {{0}, {7, 500, 400}, {8, 300, 290}}, {400, 290}},
      {"set position below the range", {{0}, {7, 100, 200}, {8, 50, 60}, {4, 0, 0}}, {100, 50}},
      {"set position above the range", {{0}, {7, 100, 200}, {8, 50, 60}, {4, 999, 999}}, {200, 60}},
      {"set position inside", {{0}, {4, 17, 33}}, {17, 33}},
      {"reset restores the whole screen", {{0}, {7, 0, 10}, {0}, {4, 600, 470}}, {600, 470}},
  };
  for (const Case& c : cases) {
    run(c.calls);
    EXPECT_EQ(where(), c.expected) << c.what;
  }
}

TEST_F(MouseDriver, HostMotionGoesThroughTheVirtualScale) {
  struct Case {
    const char* mode;
    int width, height;
    Pos pixel, reported, drawn_at;
  };
  // A text cell is 9 x 16 picture pixels but 8 x 8 virtual units. Pixel (100, 40) lies in cell
  // (11, 2), which is reported as (88, 16) and drawn at (99, 32).
  const Case cases[] = {
      {"VGA", 640, 480, {100, 50}, {100, 50}, {100, 50}},
      {"CGA 320: x doubled", 320, 200, {100, 50}, {200, 50}, {100, 50}},
      {"CGA 320: right edge", 320, 200, {319, 199}, {638, 199}, {319, 199}},
      {"text: whole cells", 0, 0, {719, 399}, {632, 192}, {711, 384}},
      {"text: inside a cell", 0, 0, {100, 40}, {88, 16}, {99, 32}},
  };
  for (const Case& c : cases) {
    screen(c.width, c.height);
    call({0});
    host_moves(c.pixel.first, c.pixel.second);
    EXPECT_EQ(where(), c.reported) << c.mode;
    const machine::MousePointerView p = machine::mouse_pointer();
    EXPECT_EQ(Pos(p.x, p.y), c.drawn_at) << c.mode;
  }
}

TEST_F(MouseDriver, HostMotionStaysInsideTheRanges) {
  call({0});
  run({{7, 100, 200}, {8, 100, 200}});
  // Each axis is confined separately: x rises from 5 to 100, y falls from 400 to 200.
  host_moves(5, 400);
  EXPECT_EQ(where(), Pos(100, 200));
}

TEST_F(MouseDriver, SetPositionCarriesTheHostMouseAlong) {
  screen(320, 200);
  call({0});
  const uint64_t before = machine::mouse_pointer().placed;
  call({4, 100, 60});
  // Virtual x 100 is halved to pixel 50 on the 320-wide screen, while y has the same scale on both
  // sides.
  EXPECT_EQ(machine::host_mouse().x, 50);
  EXPECT_EQ(machine::host_mouse().y, 60);
  EXPECT_GT(machine::mouse_pointer().placed, before);
}

TEST_F(MouseDriver, ButtonsAreReportedInTheirBits) {
  struct Case {
    uint8_t held;
    uint16_t bx;
  };
  const Case cases[] = {{0, 0},
                        {machine::MOUSE_LEFT, 1},
                        {machine::MOUSE_RIGHT, 2},
                        {machine::MOUSE_MIDDLE, 4},
                        {machine::MOUSE_LEFT | machine::MOUSE_RIGHT, 3}};
  call({0});
  for (const Case& c : cases) {
    machine::host_mouse().buttons = c.held;
    EXPECT_EQ(call({3}).BX, c.bx) << int(c.held);
  }
}

TEST_F(MouseDriver, AScriptedClickIsSeenOnceThenReleased) {
  call({0});
  machine::HostMouse& m = machine::host_mouse();
  host_moves(30, 40);
  // The button is down for one poll and marked to come up at the following one, so a script needs
  // no separate release.
  m.buttons = m.release_at_next_poll = machine::MOUSE_RIGHT;
  const REGISTERS pressed = call({3});
  EXPECT_EQ(pressed.BX, 2);
  EXPECT_EQ(Pos(pressed.CX, pressed.DX), Pos(30, 40));
  EXPECT_EQ(call({3}).BX, 0);  // the release is news: the program is not waiting yet
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(call({3}).BX, 0);
  EXPECT_EQ(call({3}).BX, 0);
  EXPECT_EQ(waits, 1);  // two empty polls in a row: waiting on the mouse
}

TEST_F(MouseDriver, APollThatFindsNothingIsAnInputPoint) {
  call({0});
  call({3});
  call({3});
  EXPECT_EQ(waits, 1);
  // A held button with no change is nothing new either.
  machine::host_mouse().buttons = machine::MOUSE_LEFT;
  // The press ends the run of empty polls, so it takes two more unchanged ones to reach the second
  // wait.
  call({3});  // the press: news
  call({3});
  call({3});
  EXPECT_EQ(waits, 2);
  // Motion between polls keeps the program from counting as waiting.
  for (int i = 0; i < 4; ++i) {
    // A new x before each poll, 10 to 13, means that no poll comes up empty.
    host_moves(10 + i, 10);
    call({3});
  }
  EXPECT_EQ(waits, 2);
}

TEST_F(MouseDriver, WhatTheWaitBringsIsReportedByThePollThatWaited) {
  machine_test::install_host([](bool) {
    ++waits;
    machine::HostMouse& m = machine::host_mouse();
    m.x = 7, m.y = 9, m.moved = true;
    m.buttons = m.release_at_next_poll = machine::MOUSE_LEFT;
  });
  call({0});
  call({3});
  // The second empty poll waits, and must read the mouse again after the wait. Registers filled
  // beforehand would still show no button and the old position.
  const REGISTERS r = call({3});
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(r.BX, 1);
  EXPECT_EQ(Pos(r.CX, r.DX), Pos(7, 9));
}

TEST_F(MouseDriver, TheVectorPointsAtResidentCodeThatIsNoIret) {
  // Programs commonly look for a mouse driver by checking that this vector is not null and does
  // not lead straight to an IRET, opcode 0xCF. The null check is an ASSERT because the byte behind
  // a null vector would prove nothing.
  const machine::FarPointer v = dos::GETINTVEC(0x33);
  ASSERT_FALSE(v.null());
  EXPECT_NE(machine::MEM(v.segment, v.offset), 0xCF);
}

TEST_F(MouseDriver, WithoutAMouseNothingAnswers) {
  // SetUp has already loaded the driver, so installing again with the mouse switched off must also
  // take the old vector away.
  machine::config().mouse = false;
  machine::install_mouse_driver();
  EXPECT_TRUE(dos::GETINTVEC(0x33).null());
  const REGISTERS r = call({0});
  EXPECT_EQ(r.AX, 0);
  EXPECT_EQ(r.BX, 0);
  call({1});
  EXPECT_FALSE(machine::mouse_pointer().shown);
}

}  // namespace
