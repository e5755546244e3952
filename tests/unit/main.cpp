// The unit tests' main: every test starts on a machine just switched on, with the game's
// variables as at program start, so that the tests pass in any order and in one process.
#include <gtest/gtest.h>

#include "pc/crt/crt.h"
#include "pc/dos/dos.h"
#include "harness/script.h"
#include "lumjoust/lumjoust.h"
#include "pc/host/host.h"
#include "pc/machine/sound/opl.h"
#include "pc/machine/reset.h"
#include "pc/machine/sound/speaker.h"
#include "pc/programs/fmdriver.h"
#include "power_on.h"

namespace {
machine::ChangeLog<machine::SpeakerChange>::Reader speaker_reader = 0;
machine::ChangeLog<machine::OplWrite>::Reader chip_reader = 0;
}  // namespace

void stop_listening_to_the_whole_test() {
  machine::speaker_log().close_reader(speaker_reader);
  machine::opl_log().close_reader(chip_reader);
}

namespace {

struct PowerOn : ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    programs::fmdriver_reset();
    machine::reset();
    GAMEPOWERON();  // the game's own variables too, shared or a module's
    host::install(host::Driver{});  // the default: nothing waits, nothing is presented
    host::set_outside(host::Outside{});  // nobody stands in for the player
    harness::script_unload();
    harness::set_snap_dir(".");
    crt::init();
    dos::IORESULT();
    dos::DOSERROR = 0;
    // The tests read the sound logs after the fact: they listen to the whole test.
    speaker_reader = machine::speaker_log().open_reader();
    chip_reader = machine::opl_log().open_reader();
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new PowerOn);
  return RUN_ALL_TESTS();
}
