// What the speaker's and the chip's change logs keep, and where a renderer starts: a long
// run keeps no more than a short one.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "pc/crt/crt.h"
#include "pc/machine/sound/audio.h"
#include "pc/machine/sound/change_log.h"
#include "pc/machine/devices/clock.h"
#include "pc/machine/sound/opl.h"
#include "pc/machine/sound/speaker.h"
#include "power_on.h"

namespace {

TEST(ChangeLog, KeepsWhatAnOpenReaderHasNotTaken) {
  machine::ChangeLog<int> log;
  log.push(1);
  EXPECT_EQ(log.kept(), 0u) << "nobody listens: nothing is kept";
  const auto a = log.open_reader();
  log.push(2);
  const auto b = log.open_reader();
  log.push(3);
  EXPECT_EQ(log.count(), 3u);
  EXPECT_EQ(log.kept(), 2u);
  EXPECT_EQ(log.from(0), (std::vector<int>{2, 3}));

  std::vector<int> got;
  log.read(b, got);
  EXPECT_EQ(got, (std::vector<int>{3}));  // b came after 2
  EXPECT_EQ(log.kept(), 2u) << "a has not read yet";
  got.clear();
  log.read(a, got);
  EXPECT_EQ(got, (std::vector<int>{2, 3}));
  EXPECT_EQ(log.kept(), 0u);

  log.push(4);
  log.close_reader(b);
  EXPECT_EQ(log.kept(), 1u);
  log.close_reader(a);
  EXPECT_EQ(log.kept(), 0u);
  log.push(5);
  EXPECT_EQ(log.kept(), 0u);
  EXPECT_EQ(log.count(), 5u);
}

TEST(ChangeLog, ABoundedReadTakesTheOldestAndLeavesTheRest) {
  machine::ChangeLog<int> log;
  const auto reader = log.open_reader();
  for (int i = 1; i <= 5; ++i) log.push(i);
  int got[3] = {};
  EXPECT_EQ(log.read(reader, got, 3), 3u);
  EXPECT_EQ(std::vector<int>(got, got + 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(log.kept(), 2u) << "what did not fit waits";
  EXPECT_EQ(log.read(reader, got, 3), 2u);
  EXPECT_EQ(std::vector<int>(got, got + 2), (std::vector<int>{4, 5}));
  EXPECT_EQ(log.read(reader, got, 3), 0u);
  EXPECT_EQ(log.kept(), 0u);
}

TEST(ChangeLog, AReaderFarBehindLosesNothing) {
  machine::ChangeLog<int> log;
  const auto reader = log.open_reader();
  const size_t room = log.room();
  log.push(-1);
  std::vector<int> got;
  log.read(reader, got);  // the ring's first place moves on: it wraps below
  const int pushed = int(3 * room + 7);
  for (int i = 0; i < pushed; ++i) log.push(i);
  EXPECT_GT(log.room(), room);
  got.clear();
  log.read(reader, got);
  ASSERT_EQ(got.size(), size_t(pushed));
  for (int i = 0; i < pushed; ++i) ASSERT_EQ(got[size_t(i)], i) << "entry " << i;
}

struct SoundLog : ::testing::Test {
  void SetUp() override { stop_listening_to_the_whole_test(); }
};

// A tone of 1 ms, then 1 ms of silence, `n` times; and an FM note on and off.
void play(int n) {
  for (int i = 0; i < n; ++i) {
    crt::SOUND(uint32_t(1000 + i % 50));
    crt::DELAY(1);
    crt::NOSOUND();
    machine::opl_write_at(machine::now_us(), 0xB0, uint8_t(0x20 | i % 2));
    crt::DELAY(1);
  }
}

TEST_F(SoundLog, ALongRunKeepsNoMoreThanAShortOne) {
  play(2000);
  EXPECT_EQ(machine::speaker_log().kept(), 0u) << "no renderer: nothing kept";
  EXPECT_EQ(machine::opl_log().kept(), 0u);

  machine::AudioRenderer renderer;
  std::vector<int16_t> out(96);
  size_t most = 0;
  for (int round = 0; round < 2000; ++round) {
    play(1);
    renderer.render(out.data(), int(out.size()));  // 2 ms, as long as one round
    most = std::max(most, machine::speaker_log().kept() + machine::opl_log().kept());
  }
  EXPECT_LE(most, 4u) << "what the renderer has taken is forgotten";
  EXPECT_EQ(machine::speaker_change_count(), 8000u);
}

// The buffers the live audio device's renderer reads into are all made with it: rendering
// makes none anew, and the logs' rings keep the room a reader's opening gave them.
TEST_F(SoundLog, RenderingMakesNoBufferAnew) {
  machine::AudioRenderer renderer;
  const size_t capacity = renderer.buffer_capacity();
  const size_t speaker_room = machine::speaker_log().room();
  const size_t chip_room = machine::opl_log().room();
  std::vector<int16_t> out(2048);  // longer than a piece: rendered in several
  bool heard = false;
  for (int round = 0; round < 500; ++round) {
    play(1);
    machine::opl_write_at(machine::now_us(), 0xA0, uint8_t(round));
    renderer.render(out.data(), round % 2 ? 96 : int(out.size()));
    for (int16_t sample : out) heard = heard || sample != 0;
    ASSERT_EQ(renderer.buffer_capacity(), capacity) << "round " << round;
  }
  EXPECT_TRUE(heard);
  EXPECT_EQ(machine::speaker_log().room(), speaker_room);
  EXPECT_EQ(machine::opl_log().room(), chip_room);
}

TEST_F(SoundLog, ARendererStartsFromTheMachineAsItIs) {
  crt::DELAY(3);
  crt::SOUND(1000);
  crt::DELAY(5);
  machine::AudioRenderer late;  // made in the middle of the tone
  EXPECT_EQ(late.position(), machine::sample_at_us(8000));
  crt::DELAY(5);
  crt::NOSOUND();
  crt::DELAY(5);
  std::vector<int16_t> out(720);  // 15 ms from the renderer's start
  late.render(out.data(), int(out.size()));
  for (size_t i = 0; i < 240; ++i) ASSERT_NE(out[i], 0) << "the tone sounds from the start, sample " << i;
  for (size_t i = 240; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "and ends on time, sample " << i;

  // The chip, likewise: a note keyed before the renderer was made is heard.
  const uint8_t voice[][2] = {{0x20, 0x01}, {0x23, 0x01}, {0x40, 0x3F}, {0x43, 0x00},
                              {0x60, 0xF0}, {0x63, 0xF0}, {0x80, 0x0F}, {0x83, 0x0F},
                              {0xC0, 0x01}, {0xA0, 0x41}, {0xB0, 0x32}};
  for (auto& rv : voice) machine::opl_write_at(machine::now_us(), rv[0], rv[1]);
  crt::DELAY(10);
  machine::AudioRenderer chip_late;
  crt::DELAY(50);
  std::vector<int16_t> fm(2400);
  chip_late.render(fm.data(), int(fm.size()));
  int loudest = 0;
  for (int16_t v : fm) loudest = std::max(loudest, std::abs(int(v)));
  EXPECT_GT(loudest, 1000);
}

TEST_F(SoundLog, TheChipRestsOnceSilentAndWakesWhenWritten) {
  machine::AudioRenderer renderer;
  const uint8_t voice[][2] = {{0x20, 0x01}, {0x23, 0x01}, {0x40, 0x3F}, {0x43, 0x00},
                              {0x60, 0xF0}, {0x63, 0xF0}, {0x80, 0x0F}, {0x83, 0x0F},
                              {0xC0, 0x01}, {0xA0, 0x41}, {0xB0, 0x32}};
  for (auto& rv : voice) machine::opl_write_at(machine::now_us(), rv[0], rv[1]);
  crt::DELAY(50);
  machine::opl_write_at(machine::now_us(), 0xB0, 0x12);  // key off
  crt::DELAY(1000);
  std::vector<int16_t> out(size_t(machine::sample_at_us(machine::now_us())));
  for (size_t at = 0; at < out.size(); at += 480)  // 10 ms at a time, as a device asks
    renderer.render(out.data() + at, int(std::min<size_t>(480, out.size() - at)));
  EXPECT_FALSE(std::all_of(out.begin(), out.begin() + 2400, [](int16_t v) { return v == 0; }));
  EXPECT_TRUE(renderer.silent()) << "released and quiet for a second";

  EXPECT_TRUE(std::all_of(out.end() - 4800, out.end(), [](int16_t v) { return v == 0; }))
      << "a resting chip adds nothing, not even its hum";

  machine::opl_write_at(machine::now_us(), 0xB0, 0x32);  // keyed again
  crt::DELAY(50);
  std::vector<int16_t> again(2400);
  renderer.render(again.data(), int(again.size()));
  EXPECT_FALSE(renderer.silent());
  EXPECT_GT(*std::max_element(again.begin(), again.end()), 1000) << "a write wakes it";
}

}  // namespace
