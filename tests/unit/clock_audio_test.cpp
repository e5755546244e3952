// The machine clock's running deadlines and the speaker's square wave.
#include <gtest/gtest.h>

#include <vector>

#include "pc/crt/crt.h"
#include "pc/machine/sound/audio.h"
#include "pc/machine/devices/clock.h"
#include "pc/machine/sound/speaker.h"

namespace {

// Each test starts on a machine just switched on, with the virtual clock at 0.
struct VirtualClock : ::testing::Test {
  // Listens from power-on.
  machine::AudioRenderer renderer;
  // The samples from `from_us` for `count` samples.
  std::vector<int16_t> render(int64_t from_us, int count) {
    std::vector<int16_t> skip(size_t(machine::sample_at_us(from_us) - renderer.position()));
    renderer.render(skip.data(), int(skip.size()));
    std::vector<int16_t> out(static_cast<size_t>(count));
    renderer.render(out.data(), count);
    return out;
  }
};

TEST_F(VirtualClock, ConsecutiveWaitsKeepOneChainOfDeadlines) {
  const int64_t start = machine::now_us();
  for (int i = 0; i < 450; ++i) crt::DELAY(1);
  EXPECT_EQ(machine::now_us() - start, 450000);
}

TEST_F(VirtualClock, DelayZeroTakesNoTime) {
  const int64_t start = machine::now_us();
  crt::DELAY(0);
  EXPECT_EQ(machine::now_us(), start);
}

int rising_edges(const std::vector<int16_t>& s) {
  int edges = 0;
  for (size_t i = 1; i < s.size(); ++i) edges += s[i - 1] <= 0 && s[i] > 0;
  return edges;
}

TEST_F(VirtualClock, ErrorBeepIsFourThousandEightHundredSamplesOfOneKilohertz) {
  crt::DELAY(7);
  const int64_t start = machine::now_us();
  crt::SOUND(1000);
  crt::DELAY(100);
  crt::NOSOUND();
  crt::DELAY(10);
  const std::vector<int16_t> s = render(start, 4800 + 480);
  int sounding = 0;
  for (size_t i = 0; i < 4800; ++i) sounding += s[i] != 0;
  EXPECT_EQ(sounding, 4800);
  for (size_t i = 4800; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << "sample " << i;
  // 100 periods: the first starts at sample 0 with a rise, 99 more rises follow.
  EXPECT_EQ(rising_edges(std::vector<int16_t>(s.begin(), s.begin() + 4800)), 99);
  EXPECT_GT(s[0], 0);
  EXPECT_LT(s[30], 0);  // 1000 Hz: high for 24 samples, low for 24
}

TEST_F(VirtualClock, OneMillisecondTonesAreFortyEightSamplesEach) {
  crt::DELAY(7);
  const int64_t start = machine::now_us();
  for (int hz = 1000; hz < 1100; hz += 20) {
    crt::SOUND(uint32_t(hz));
    crt::DELAY(1);
  }
  crt::NOSOUND();
  crt::DELAY(1);
  const std::vector<int16_t> s = render(start, 48 * 6);
  for (size_t i = 0; i < 48 * 5; ++i) ASSERT_NE(s[i], 0) << "sample " << i;
  for (size_t i = 48 * 5; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << "sample " << i;
}

TEST_F(VirtualClock, UnplayableFrequenciesAreSilent) {
  struct Case {
    uint32_t hz;
    const char* why;
  };
  for (const Case c : {Case{18, "divisor does not fit 16 bits"}, Case{25000, "ultrasonic"}}) {
    crt::DELAY(5);
    const int64_t start = machine::now_us();
    crt::SOUND(c.hz);
    crt::DELAY(10);
    crt::NOSOUND();
    const std::vector<int16_t> s = render(start, 480);
    for (int16_t v : s) ASSERT_EQ(v, 0) << c.why;
  }
}

}  // namespace
