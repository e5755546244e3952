// The speaker beep honours the beeper switch; with STOPSOUND false the tone goes on.
#include <gtest/gtest.h>

#include <vector>

#include "lasgraph/graphics.h"
#include "lasgraph/state.h"
#include "pc/machine/devices/clock.h"
#include "pc/machine/sound/speaker.h"

namespace {

// A 1000 Hz beep of 100 ms has to take exactly 100000 us on the clock, and a switched-off beeper
// takes no time at all.
TEST(Beep, SoundsForItsTimeOnlyWhileTheBeeperIsOn) {
  machine::clock_set_virtual(true);
  struct Case {
    bool soundon, stopsound;
    size_t changes;      // speaker changes made by the call
    int64_t elapsed_us;  // time the call took
    bool still_sounding;
  } cases[] = {
      {false, true, 0, 0, false},
      {false, false, 0, 0, false},
      {true, true, 2, 100000, false},
      {true, false, 1, 100000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "SOUNDON " << c.soundon << " STOPSOUND " << c.stopsound);
    // Has to come before the count is read, so that this change is not charged to BEEP and no tone
    // from an earlier case carries over.
    machine::speaker_off();
    SOUNDON = c.soundon;
    size_t before = machine::speaker_change_count();
    int64_t start = machine::now_us();
    BEEP(1000, 100, c.stopsound);
    EXPECT_EQ(machine::now_us() - start, c.elapsed_us);
    std::vector<machine::SpeakerChange> made = machine::speaker_changes(before);
    ASSERT_EQ(made.size(), c.changes);
    if (!made.empty()) {
      EXPECT_EQ(made[0].divisor, machine::PIT_HZ / 1000);
    }
    // A last change with divisor 0 means silence; no change at all leaves the silence set before
    // the call.
    bool sounding = !made.empty() && made.back().divisor != 0;
    EXPECT_EQ(sounding, c.still_sounding);
  }
  // The last case leaves its tone sounding.
  machine::speaker_off();
}

}  // namespace
