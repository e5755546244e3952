// The runtime's random numbers and the machine's time of day that seeds them.
#include <gtest/gtest.h>

#include <array>
#include <ctime>

#include "pc/crt/random.h"
#include "pc/machine/devices/clock.h"

namespace {

constexpr int64_t DAY_US = int64_t(86400) * 1000000;

// Moves the virtual clock on until it shows time of day T (microseconds after midnight).
void advance_to_time_of_day(int64_t t_us) {
  machine::clock_set_virtual(true);
  const int64_t shown = (machine::VIRTUAL_START_OF_DAY_US + machine::now_us()) % DAY_US;
  int64_t ahead = (t_us - shown + DAY_US) % DAY_US;
  if (ahead == 0) ahead = DAY_US;
  machine::clock_advance_virtual_us(ahead);
}

TEST(Random, EachDrawStepsTheSeedAndScalesItToTheBound) {
  // seed' = seed * 134775813 + 1 (mod 2^32); result = seed' * N / 2^32, rounded down.
  struct Case {
    uint32_t seed;
    int n;
    int want;
    uint32_t next_seed;
  } cases[] = {
      {0, 100, 0, 1},                     // 1 * 100 / 2^32 < 1
      {1, 1000, 31, 134775814},           // 134775814000 / 4294967296 = 31.38
      {0xFFFFFFFF, 2, 1, 4160191484u},    // -134775813 + 1 mod 2^32; 1.94
      {0x12345678, 640, 508, 0xCB5B9059},  // 3411775577 * 640 / 2^32 = 508.4
      {0, 0, 0, 1},                       // no bound: 0, and the seed still moves
      {1, -5, 0, 134775814},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "seed " << c.seed << " N " << c.n);
    crt::RANDSEED = c.seed;
    EXPECT_EQ(crt::RANDOM(c.n), c.want);
    EXPECT_EQ(crt::RANDSEED, c.next_seed);
  }
}

TEST(Random, DrawsStayBelowTheBoundAndCoverItEvenly) {
  crt::RANDSEED = 4711;
  std::array<int, 7> seen{};
  constexpr int DRAWS = 70000;
  for (int i = 0; i < DRAWS; ++i) {
    const int r = crt::RANDOM(7);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 7);
    ++seen[size_t(r)];
  }
  for (int count : seen) EXPECT_NEAR(count, DRAWS / 7, DRAWS / 70);
}

TEST(TimeOfDay, TheVirtualClockShowsTimerTicksFromAFixedStart) {
  // The time shown is the start of the timer tick (65536 / machine::PIT_HZ s) that holds the
  // moment, to the nearest hundredth: tick n = floor(t * machine::PIT_HZ / 65536).
  struct Case {
    int64_t t_us;
    machine::TimeOfDay want;
  } cases[] = {
      {30000, {0, 0, 0, 0}},                                 // tick 0
      {60000, {0, 0, 0, 5}},                                 // tick 1 began at 0.0549 s
      {(int64_t(13) * 3600 + 25 * 60 + 7) * 1000000 + 500000,  // tick 879509: 48307.4656 s
       {13, 25, 7, 47}},
      {int64_t(86399990000), {23, 59, 59, 94}},              // tick 1573039: 86399.9429 s
      {int64_t(43201) * 1000000, {12, 0, 0, 99}},            // tick 786538: 43200.9876 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "t " << c.t_us << " us");
    advance_to_time_of_day(c.t_us);
    const machine::TimeOfDay got = machine::time_of_day();
    EXPECT_EQ(got.hour, c.want.hour);
    EXPECT_EQ(got.minute, c.want.minute);
    EXPECT_EQ(got.second, c.want.second);
    EXPECT_EQ(got.hundredths, c.want.hundredths);
  }
}

TEST(TimeOfDay, TheVirtualStartIsNoon) {
  // Noon is tick 786520, which begins 1.07 ms before it.
  EXPECT_EQ(machine::VIRTUAL_START_OF_DAY_US, int64_t(12) * 3600 * 1000000);
  advance_to_time_of_day(machine::VIRTUAL_START_OF_DAY_US);
  const machine::TimeOfDay got = machine::time_of_day();
  EXPECT_EQ(got.hour * 10000 + got.minute * 100 + got.second, 120000);
  EXPECT_EQ(got.hundredths, 0);
}

TEST(TimeOfDay, TheRealClockShowsTheHostsLocalTime) {
  machine::clock_set_virtual(false);
  machine::TimeOfDay got{};
  std::tm local{};
  // Retry across a minute boundary between the two readings.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &local);
    got = machine::time_of_day();
    if (got.minute == local.tm_min) break;
  }
  machine::clock_set_virtual(true);
  EXPECT_EQ(got.hour, local.tm_hour);
  EXPECT_EQ(got.minute, local.tm_min);
  EXPECT_NEAR(got.second, local.tm_sec, 1);
}

TEST(Randomize, TheSeedHoldsTheTimeAsTheDosTimeServiceGivesIt) {
  struct Case {
    int64_t t_us;
    uint32_t want;  // (second << 8 | hundredths) << 16 | hour << 8 | minute
  } cases[] = {
      {(int64_t(13) * 3600 + 25 * 60 + 7) * 1000000 + 500000, 0x072F0D19},  // 13:25:07.47
      {30000, 0x00000000},                                                // 00:00:00.00
      {int64_t(86399990000), 0x3B5E173B},                                 // 23:59:59.94
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "t " << c.t_us << " us");
    advance_to_time_of_day(c.t_us);
    crt::RANDSEED = 12345;
    crt::RANDOMIZE();
    EXPECT_EQ(crt::RANDSEED, c.want);
  }
}

TEST(Randomize, TheSameTickGivesTheSameNumbersAndTheNextTickOthers) {
  // 10:00:00.001 lies 20 ms into tick 655433 (it began at 35999.9808 s; ticks last 54.9 ms).
  advance_to_time_of_day(int64_t(10) * 3600 * 1000000 + 1000);
  crt::RANDOMIZE();
  const int first = crt::RANDOM(1000000);
  machine::clock_advance_virtual_us(20000);  // 40 ms into the same tick
  crt::RANDOMIZE();
  EXPECT_EQ(crt::RANDOM(1000000), first);
  machine::clock_advance_virtual_us(60000);
  crt::RANDOMIZE();
  EXPECT_NE(crt::RANDOM(1000000), first);
}

}  // namespace
