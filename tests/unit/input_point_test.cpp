// When the program counts as waiting for input: the points where a script's next input
// is delivered and a window host goes to sleep.
#include <gtest/gtest.h>

#include "machine_fixture.h"
#include "pc/crt/crt.h"
#include "pc/dos/dos.h"
#include "pc/machine/bios/keyboard.h"
#include "pc/machine/devices/mouse.h"
#include "pc/machine/devices/video.h"

namespace {

int waits = 0;
bool last_blocking = false;

struct CountingHost : ::testing::Test {
  void SetUp() override {
    waits = 0;
    machine_test::install_host([](bool blocking) {
      ++waits;
      last_blocking = blocking;
      machine::key_push(0x1E61);  // the "user" answers with an 'a'
    });
  }
};

TEST_F(CountingHost, EmptyingTheBufferIsNotWaiting) {
  machine::key_push(0x3062);
  while (crt::KEYPRESSED()) crt::READKEY();
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(crt::READKEY(), 'a');  // a read on an empty buffer waits
  EXPECT_EQ(waits, 1);
  EXPECT_TRUE(last_blocking);
}

TEST_F(CountingHost, PollingInALoopIsWaiting) {
  int polls = 0;
  while (!crt::KEYPRESSED()) ++polls;
  EXPECT_EQ(polls, 1);  // the second poll in a row waited and found the key
  EXPECT_EQ(waits, 1);
  EXPECT_FALSE(last_blocking);
}

TEST_F(CountingHost, OutputBetweenTwoEmptyTestsMeansTheProgramIsStillBusy) {
  struct Case {
    const char* what;
    void (*between)();
  };
  const Case cases[] = {
      {"writing to the screen", [] { crt::WRITE("x"); }},
      {"a tone", [] { crt::SOUND(440); }},
      {"a delay", [] { crt::DELAY(5); }},
  };
  for (const Case& c : cases) {
    waits = 0;
    crt::NOSOUND();
    EXPECT_FALSE(crt::KEYPRESSED()) << c.what;
    c.between();
    EXPECT_FALSE(crt::KEYPRESSED()) << c.what;
    EXPECT_EQ(waits, 0) << c.what;
    crt::WRITE("-");  // leave no empty test behind for the next case
  }
  crt::NOSOUND();
}

TEST_F(CountingHost, MouseNewsTheProgramDoesNotPollHoldsBackOneWaitOnly) {
  machine_test::install_host([](bool) { ++waits; });  // nothing comes
  machine_test::plug_in_mouse();
  const auto key_tests = [](int n) {
    for (int i = 0; i < n; ++i) EXPECT_FALSE(crt::KEYPRESSED());
  };
  machine::host_mouse().moved = true;
  key_tests(2);
  EXPECT_EQ(waits, 0);  // the program may look at the mouse next
  key_tests(2);
  EXPECT_EQ(waits, 1);
  key_tests(4);
  EXPECT_EQ(waits, 3) << "the same unpolled news held the program back again";

  // Once the program has looked, the next news holds it back once more.
  machine::REGISTERS status;
  status.AX = 3;
  dos::INTR(0x33, status);
  machine::host_mouse().moved = true;
  key_tests(2);
  EXPECT_EQ(waits, 3);
  key_tests(2);
  EXPECT_EQ(waits, 4);
}

}  // namespace
