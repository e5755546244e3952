// The FM chip behind its ports: the timers that reveal it, the write log, no chip without
// the card, and its sound through the audio renderer.
#include <algorithm>
#include <cstdlib>

#include "pc/machine/sound/audio.h"
#include "pc/machine/devices/ports.h"
#include "sound_fixture.h"

namespace {

using sound_test::SoundTest;

void fm(uint8_t reg, uint8_t value) {
  machine::port_out(0x388, reg);
  machine::port_out(0x389, value);
}

TEST_F(SoundTest, TimerOneRevealsTheChip) {
  fm(0x04, 0x60);  // mask both timers
  fm(0x04, 0x80);  // reset the flags
  EXPECT_EQ(machine::port_in(0x388) & 0xE0, 0x00);
  fm(0x02, 0xFF);  // one step of 80 us
  fm(0x04, 0x21);  // start timer 1, timer 2 masked
  EXPECT_EQ(machine::port_in(0x388) & 0xE0, 0x00) << "not expired yet";
  machine::wait_until_us(machine::now_us() + 80);
  EXPECT_EQ(machine::port_in(0x388) & 0xE0, 0xC0);
  fm(0x04, 0x60);
  fm(0x04, 0x80);
  EXPECT_EQ(machine::port_in(0x388) & 0xE0, 0x00);
}

TEST_F(SoundTest, TimerTwoCountsInLongerSteps) {
  fm(0x04, 0x80);
  fm(0x03, 0xFE);  // two steps of 320 us
  fm(0x04, 0x42);  // start timer 2, timer 1 masked
  machine::wait_until_us(machine::now_us() + 639);
  EXPECT_EQ(machine::port_in(0x388) & 0xE0, 0x00);
  machine::wait_until_us(machine::now_us() + 1);
  EXPECT_EQ(machine::port_in(0x388) & 0xE0, 0xA0);
  fm(0x04, 0x80);
}

TEST_F(SoundTest, RegisterWritesAreStampedWithTheClock) {
  const int64_t t0 = machine::now_us();
  fm(0xA5, 0x41);
  machine::wait_until_us(t0 + 1500);
  fm(0x45, 0x32);
  const auto w = writes();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].time_us, t0);
  EXPECT_EQ(w[0].reg, 0xA5);
  EXPECT_EQ(w[0].value, 0x41);
  EXPECT_EQ(w[1].time_us, t0 + 1500);
  EXPECT_EQ(machine::opl_register(0x45), 0x32);
}

TEST_F(SoundTest, WithoutTheCardNothingAnswers) {
  machine::config().soundcard = false;
  fm(0xA0, 0x99);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(machine::port_in(0x388), 0xFF);
  EXPECT_EQ(machine::port_in(0x22E), 0xFF);
}

int16_t loudest(const std::vector<int16_t>& v) {
  int m = 0;
  for (int16_t s : v) m = std::max(m, std::abs(int(s)));
  return int16_t(m);
}

TEST_F(SoundTest, AKeyedChannelIsHeardFromItsMoment) {
  machine::AudioRenderer renderer;  // listens from now on
  // A plain sine voice on channel 0, keyed on 50 ms from now.
  const uint8_t voice[][2] = {{0x20, 0x01}, {0x23, 0x01}, {0x40, 0x3F}, {0x43, 0x00},
                              {0x60, 0xF0}, {0x63, 0xF0}, {0x80, 0x0F}, {0x83, 0x0F},
                              {0xC0, 0x01}, {0xA0, 0x41}};
  for (auto& rv : voice) fm(rv[0], rv[1]);
  const int64_t key_at = machine::now_us() + 50000;
  machine::wait_until_us(key_at);
  fm(0xB0, 0x32);  // key on, block 4
  machine::wait_until_us(key_at + 100000);
  fm(0xB0, 0x12);  // key off

  const int64_t key_sample = machine::sample_at_us(key_at);
  std::vector<int16_t> earlier(size_t(key_sample - 490 - renderer.position()));
  renderer.render(earlier.data(), int(earlier.size()));
  std::vector<int16_t> before(480);  // the 10 ms before the key
  renderer.render(before.data(), int(before.size()));
  std::vector<int16_t> gap(10);
  renderer.render(gap.data(), int(gap.size()));
  std::vector<int16_t> during(2400);  // 50 ms
  renderer.render(during.data(), int(during.size()));
  EXPECT_EQ(loudest(before), 0) << "silent before the key";
  EXPECT_GT(loudest(during), 1000) << "the note sounds after it";
}

}  // namespace
