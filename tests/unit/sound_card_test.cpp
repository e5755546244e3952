// The card search and the FM set-up of the program's sound module.
#include <map>

#include "pc/crt/crt.h"
#include "pc/machine/devices/ports.h"
#include "sbdrive/sbdrive.h"
#include "sound_fixture.h"

namespace {

using machine::PortAccess;
using sound_test::SoundTest;

// The resets the search made, in order.
std::vector<uint16_t> resets(const std::vector<PortAccess>& log) {
  // A reset writes 1 and then 0 to the port at base + 6. Only the 1 is counted, so each reset
  // appears once: port 266h gives base 260h.
  std::vector<uint16_t> bases;
  for (const PortAccess& a : log)
    if (a.out && (a.port & 0xF) == 0x6 && a.value == 1) bases.push_back(uint16_t(a.port - 6));
  return bases;
}

TEST_F(SoundTest, TheCardAt220IsFoundAfterTheOtherBases) {
  machine::port_log_start();
  // The search goes down from 260h in steps of 10h, and the card answers at the last base.
  EXPECT_EQ(FINDIOADDR(), 0x220);
  const auto log = machine::port_log_take();
  EXPECT_EQ(resets(log), (std::vector<uint16_t>{0x260, 0x250, 0x240, 0x230, 0x220}));
  // At 220h the pulse ends, the status shows data and the data is AAh.
  const std::vector<PortAccess> tail(log.end() - 4, log.end());
  // Each entry is direction, port and value, with true for a write. The search stops at the match,
  // so these four accesses end the log.
  EXPECT_EQ(tail, (std::vector<PortAccess>{{true, 0x226, 1}, {true, 0x226, 0}, {false, 0x22E, 0xFF},
                                           {false, 0x22A, 0xAA}}));
}

TEST_F(SoundTest, AnEmptyBaseIsReadOnceForStatusAndOnceForData) {
  machine::port_log_start();
  FINDIOADDR();
  const auto log = machine::port_log_take();
  // FFh from an empty bus has bit 7 set, so the data port is read too, and is not AAh.
  const std::vector<PortAccess> first(log.begin(), log.begin() + 4);
  EXPECT_EQ(first, (std::vector<PortAccess>{{true, 0x266, 1}, {true, 0x266, 0}, {false, 0x26E, 0xFF},
                                            {false, 0x26A, 0xFF}}));
}

TEST_F(SoundTest, WithoutACardTheSearchGivesZeroAfter220) {
  machine::config().soundcard = false;
  machine::port_log_start();
  EXPECT_EQ(FINDIOADDR(), 0);
  // The last reset is at 220h, so 0 is given only once the last base has been tried.
  EXPECT_EQ(resets(machine::port_log_take()).back(), 0x220);
}

TEST_F(SoundTest, TheResetPulseLastsOneMillisecond) {
  const int64_t t0 = machine::now_us();
  FINDIOADDR();
  EXPECT_EQ(machine::now_us() - t0, 5000) << "five bases, 1 ms each";
}

// One channel and the FM registers that belong to it.
struct ChannelCase {
  uint8_t channel;
  std::vector<uint8_t> registers;  // in the order LOADINSTRUMENT writes them
};

class ChannelRegisters : public SoundTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ChannelRegisters, LoadInstrumentWritesTheChannelsOperators) {
  const ChannelCase& c = GetParam();
  // The bytes all differ, so a value shows which byte was sent. Only the first 11 of the 16 are
  // written to the card.
  const INSTTYPE inst = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const int64_t t0 = machine::now_us();
  LOADINSTRUMENT(c.channel, inst);
  const auto w = writes();
  ASSERT_EQ(w.size(), 11u);
  for (size_t i = 0; i < w.size(); ++i) {
    EXPECT_EQ(w[i].reg, c.registers[i]) << i;
    EXPECT_EQ(w[i].value, inst[i]) << i;
    // The register number, 1 ms, the value, 1 ms.
    EXPECT_EQ(w[i].time_us - t0, int64_t(i) * 2000 + 1000) << i;
  }
  // Eleven registers at 2 ms each; the pause after the last value counts too.
  EXPECT_EQ(machine::now_us() - t0, 22000);
}

// A channel has two operators, three registers apart, and every three channels the numbers jump by
// 8: channel 4 starts at 20h + 8 = 28h, channel 9 at 20h + 2 * 8 + 2 = 32h. The last register is
// per channel, C0h + channel - 1.
INSTANTIATE_TEST_SUITE_P(
    FirstMiddleLast, ChannelRegisters,
    ::testing::Values(
        ChannelCase{1, {0x20, 0x23, 0x40, 0x43, 0x60, 0x63, 0x80, 0x83, 0xE0, 0xE3, 0xC0}},
        ChannelCase{4, {0x28, 0x2B, 0x48, 0x4B, 0x68, 0x6B, 0x88, 0x8B, 0xE8, 0xEB, 0xC3}},
        ChannelCase{9, {0x32, 0x35, 0x52, 0x55, 0x72, 0x75, 0x92, 0x95, 0xF2, 0xF5, 0xC8}}));

TEST_F(SoundTest, StartUpFindsTheCardAndPutsThePianoOnEveryChannel) {
  INITSBDRIVE();
  EXPECT_EQ(SBIOADDR, 0x220);
  const auto w = writes();
  // One write to register 1 comes first, then 11 for each of the nine channels, 100 in all;
  // channel `ch`, counted from 0, starts at 1 + ch * 11.
  ASSERT_EQ(w.size(), 1u + 9 * 11);
  EXPECT_EQ(w[0].reg, 0x01);
  EXPECT_EQ(w[0].value, 0x00);
  const uint8_t piano[11] = {0x21, 0x11, 0x4C, 0x00, 0xF1, 0xF2, 0x63, 0x72, 0x00, 0x00, 0x04};
  for (size_t ch = 0; ch < 9; ++ch)
    for (size_t i = 0; i < 11; ++i) EXPECT_EQ(w[1 + ch * 11 + i].value, piano[i]) << ch << " " << i;
}

TEST_F(SoundTest, WithoutACardStartUpGoesOnAndTheWritesGoNowhere) {
  machine::config().soundcard = false;
  // An address is put in beforehand, so the 0 found afterwards must come from the start-up itself.
  SBIOADDR = 0x220;
  INITSBDRIVE();
  EXPECT_EQ(SBIOADDR, 0);
  EXPECT_TRUE(writes().empty());
}

}  // namespace
