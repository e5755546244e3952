// The game's mouse interface against the machine's real driver (and against none).
#include <gtest/gtest.h>

#include "machine_fixture.h"
#include "mouselib/mouselib.h"
#include "pc/machine/devices/config.h"
#include "pc/machine/devices/interrupts.h"
#include "pc/machine/devices/mouse.h"
#include "pc/machine/bios/mouse_driver.h"
#include "pc/machine/devices/video.h"

namespace {

// Each test starts from a fixture that puts the machine in a 640 by 350 graphics screen and plugs
// in a mouse, then calls INITMOUSE before anything else it checks. Calls go in through the game's
// routines, and results are read from their reference arguments or from the machine's own pointer
// state. The last two tests replace that setup, one with no driver and one with a handler of their
// own.
struct MouseLib : ::testing::Test {
  void SetUp() override {
    machine_test::install_host([](bool) {});
    machine::Video& v = machine::video();
    v.graphics = true;
    v.gfx.width = 640;
    v.gfx.height = 350;
    machine_test::plug_in_mouse();
  }
};

TEST_F(MouseLib, InitMouseFindsTheDriverAndItsButtons) {
  bool found = false;
  uint8_t buttons = 0;
  INITMOUSE(found, buttons);
  EXPECT_TRUE(found);
  EXPECT_EQ(buttons, 2);
  EXPECT_FALSE(machine::mouse_pointer().shown);  // a reset leaves the pointer hidden
}

TEST_F(MouseLib, ShowAndHideDriveTheDriversPointer) {
  bool found = false;
  uint8_t buttons = 0;
  INITMOUSE(found, buttons);
  SHOWMOUSEPOINTER();
  EXPECT_TRUE(machine::mouse_pointer().shown);
  HIDEMOUSEPOINTER();
  // Hides are counted, not just remembered: after two of them one show still leaves the pointer
  // hidden, and the second brings it back.
  HIDEMOUSEPOINTER();
  SHOWMOUSEPOINTER();
  EXPECT_FALSE(machine::mouse_pointer().shown);
  SHOWMOUSEPOINTER();
  EXPECT_TRUE(machine::mouse_pointer().shown);
}

TEST_F(MouseLib, LimitsAndPositionComeBackThroughTheStatus) {
  bool found = false;
  uint8_t buttons = 0;
  INITMOUSE(found, buttons);
  // x and y limits given in the order X1, Y1, X2, Y2 land on the right axes.
  SETMOUSELIMITS(128, 20, 511, 294);
  struct Case {
    uint16_t x, y, want_x, want_y;
  };
  // The first point lies inside the limits and stays put; (0, 0) is pulled up to the minima 128
  // and 20, and (600, 340) down to the maxima 511 and 294.
  const Case cases[] = {{300, 100, 300, 100}, {0, 0, 128, 20}, {600, 340, 511, 294}};
  for (const Case& c : cases) {
    SETMOUSEPOSITION(c.x, c.y);
    // Starts at a value no button state gives, so the 0 expected below must have been written by
    // the call.
    uint8_t status = 99;
    uint16_t x = 0, y = 0;
    GETMOUSEPOSITIONANDBUTTONSTATUS(status, x, y);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(x, c.want_x) << c.x;
    EXPECT_EQ(y, c.want_y) << c.y;
  }
}

TEST_F(MouseLib, AClickComesThroughOnce) {
  bool found = false;
  uint8_t buttons = 0;
  INITMOUSE(found, buttons);
  machine::HostMouse& m = machine::host_mouse();
  m.x = 200, m.y = 150, m.moved = true;
  // Both buttons are down for one poll only, so the first status is 1 + 2 = 3 and the second is 0.
  m.buttons = m.release_at_next_poll = machine::MOUSE_LEFT | machine::MOUSE_RIGHT;
  uint8_t status = 0;
  uint16_t x = 0, y = 0;
  GETMOUSEPOSITIONANDBUTTONSTATUS(status, x, y);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 150);
  GETMOUSEPOSITIONANDBUTTONSTATUS(status, x, y);
  EXPECT_EQ(status, 0);
}

TEST_F(MouseLib, WithoutADriverNothingIsFoundAndNothingHappens) {
  // SetUp has already plugged a mouse in, so the setting must be off before the driver is
  // installed again.
  machine::config().mouse = false;
  machine::install_mouse_driver();
  // Both start opposite to the expected answer, which shows that INITMOUSE clears them itself.
  bool found = true;
  uint8_t buttons = 7;
  INITMOUSE(found, buttons);
  EXPECT_FALSE(found);
  EXPECT_EQ(buttons, 0);
  SHOWMOUSEPOINTER();
  HIDEMOUSEPOINTER();
  EXPECT_FALSE(machine::mouse_pointer().shown);
}

TEST_F(MouseLib, AnAnswerThatIsNeitherYesNorNoChangesNothing) {
  machine::set_vector(0x33, {0x1234, 0}, [](machine::REGISTERS& r) {
    // A driver reset answers 0xFFFF in AX when present and 0 when absent; 1 is neither, so the 5
    // in BX must not replace the 9.
    r.AX = 0x0001;
    r.BX = 5;
  });
  bool found = true;
  uint8_t buttons = 9;
  INITMOUSE(found, buttons);
  EXPECT_TRUE(found);
  EXPECT_EQ(buttons, 9);
}

}  // namespace
