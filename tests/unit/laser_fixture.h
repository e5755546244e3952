// Laser tests: a board screen set up by the game's own INITGRAPHICS, the speaker's tones
// read back as the divisor in effect at each moment, and the beams' points compared.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game_figures_fixture.h"
#include "lasgraph/graphics.h"
#include "lasgraph/state.h"
#include "lumjoust/beamtable.h"
#include "pc/crt/crt.h"
#include "pc/graph/graph.h"
#include "pc/machine/devices/clock.h"
#include "pc/machine/sound/speaker.h"
#include "pc/machine/devices/video.h"

namespace laser_test {

using figures_test::capture;
using figures_test::Picture;

class Board : public ::testing::Test {
 protected:
  void SetUp() override {
    enter(9, 2);
  }
  void TearDown() override {
    graph::SETWRITEMODE(graph::COPYPUT);
    graph::CLOSEGRAPH();
    graph::GRAPHRESULT();
  }

  static void enter(int16_t driver, int16_t mode) {
    machine::set_text_mode();
    INITGRAPHICS(driver, mode);
    ASSERT_EQ(graph::GRAPHRESULT(), graph::GROK);
  }
};

// What the speaker played from the moment this was made.
class Tones {
 public:
  Tones() : from_(machine::speaker_change_count()), start_us_(machine::now_us()) {}

  // Speaker changes made since then.
  std::vector<machine::SpeakerChange> changes() const { return machine::speaker_changes(from_); }

  // The divisor sounding OFFSET_US after the start (0: silent); at one moment the last
  // change made wins.
  uint16_t at(int64_t offset_us) const {
    uint16_t divisor = 0;
    for (const machine::SpeakerChange& c : changes())
      if (c.time_us <= start_us_ + offset_us) divisor = c.divisor;
    return divisor;
  }

  int64_t elapsed_us() const { return machine::now_us() - start_us_; }

 private:
  size_t from_;
  int64_t start_us_;
};

inline uint16_t divisor_of(int hz) { return uint16_t(machine::PIT_HZ / uint32_t(hz)); }

// A beam's point (both of its parallel lines) where it is expected, to a hair.
constexpr long double EPS = 1e-9;
inline void expect_point(const LASERPOINT& p, const LASERPOINT& expected) {
  EXPECT_NEAR(p.X, expected.X, EPS);
  EXPECT_NEAR(p.Y, expected.Y, EPS);
  EXPECT_NEAR(p.X1, expected.X1, EPS);
  EXPECT_NEAR(p.Y1, expected.Y1, EPS);
}

}  // namespace laser_test
