// The resident FM driver started as SBFMDRV.COM: loading, its vector and signature, and
// its sequencer, checked by the chip writes a CMF music block makes.
#include <cstring>

#include "pc/machine/devices/memory.h"
#include "pc/machine/sound/speaker.h"
#include "pc/programs/fmdriver.h"
#include "sound_fixture.h"

namespace {

using sound_test::driver_call;

struct DriverTest : sound_test::FmDriverTest {
  sound_test::Piece piece;
  void TearDown() override {
    FmDriverTest::TearDown();
    piece.free();
  }
  uint8_t status_byte() const { return piece.status_byte(); }
  // Loads the driver, puts the data in the heap and starts playing at its music block;
  // when it started.
  int64_t play(const std::vector<uint8_t>& file) {
    piece.start(file);
    log_from = piece.log_from;
    return piece.t0;
  }
  // The writes to one register, as (time from t0, value).
  std::vector<std::pair<int64_t, uint8_t>> to(uint8_t reg, int64_t t0) const {
    std::vector<std::pair<int64_t, uint8_t>> out;
    for (const auto& w : writes())
      if (w.reg == reg) out.push_back({w.time_us - t0, w.value});
    return out;
  }
};

// Driver ticks at 96 a second, in microseconds as the driver counts them.
int64_t ticks_us(int64_t ticks) { return ticks * 12428 * 1000000 / machine::PIT_HZ; }

// Register order is the same as in the sound module: pairs for the two operators, then the
// channel's own byte. Index 0 goes to 20h, index 3 to 43h and index 10 to C0h on the first
// channel.
const std::vector<uint8_t> SINE = {0x01, 0x01, 0x10, 0x08, 0xF0, 0xF0, 0x0F, 0x0F, 0, 0, 0x01};
const std::vector<uint8_t> SQUARE = {0x02, 0x02, 0x10, 0x04, 0xF0, 0xF0, 0x0F, 0x0F, 0, 0, 0x00};

TEST_F(DriverTest, LoadingTakesTheFirstFreeVectorAndSignsItsSegment) {
  // Occupies 80h, so loading has to pass over a vector in use and take the next.
  machine::set_vector(0x80, {0x1234, 0}, [](machine::REGISTERS&) {});
  EXPECT_EQ(programs::SBFMDRV(""), 0);
  EXPECT_EQ(programs::fmdriver_vector(), 0x81);
  const machine::FarPointer v = machine::get_vector(0x81);
  EXPECT_EQ(std::memcmp(&machine::MEM(v.segment, 0x103), "FMDRV", 5), 0);
  EXPECT_EQ(programs::SBFMDRV("/U"), 0);
  EXPECT_TRUE(machine::get_vector(0x81).null());
  EXPECT_EQ(programs::SBFMDRV("/U"), 0) << "unloading twice is harmless";
}

TEST_F(DriverTest, WithoutTheCardItDoesNotStay) {
  machine::config().soundcard = false;
  // Loading reports 0 here too, so the exit code does not tell whether the driver stayed; a vector
  // number of 0 does.
  EXPECT_EQ(programs::SBFMDRV(""), 0);
  EXPECT_EQ(programs::fmdriver_vector(), 0);
  EXPECT_TRUE(machine::get_vector(0x80).null());
}

TEST_F(DriverTest, ANoteSoundsAtItsTickAndRunningStatusEndsIt) {
  // After 96 ticks A4 on; 48 ticks later, by running status, off; then the end.
  const int64_t t0 = play(sound_test::cmf({SINE}, {0x60, 0x90, 69, 0x7F, 0x30, 69, 0x00, 0x00, 0xFF, 0x2F, 0x00}));
  EXPECT_EQ(status_byte(), 0xFF);
  machine::wait_until_us(t0 + ticks_us(96) - 1);
  EXPECT_TRUE(to(0xB0, t0).empty()) << "nothing before its tick";
  machine::wait_until_us(t0 + ticks_us(200));
  // 440 Hz: block 4, frequency number 440 * 2^16 / 49716 = 580 (244h).
  EXPECT_EQ(to(0xA0, t0), (std::vector<std::pair<int64_t, uint8_t>>{{ticks_us(96), 0x44}}));
  EXPECT_EQ(to(0xB0, t0), (std::vector<std::pair<int64_t, uint8_t>>{{ticks_us(96), 0x32},
                                                                     {ticks_us(144), 0x12}}));
  EXPECT_EQ(status_byte(), 0);
  EXPECT_EQ(driver_call(7), 0) << "a piece that ended counts as stopped";
}

TEST_F(DriverTest, TheVoiceComesFromTheInstrumentBlockModuloItsCount) {
  // Program 3 of two instruments is instrument 1.
  const int64_t t0 = play(sound_test::cmf({SINE, SQUARE}, {0x00, 0xC0, 0x03, 0x00, 0x90, 60, 0x7F, 0x00, 0xFC}));
  machine::wait_until_us(t0 + 1000);
  EXPECT_EQ(to(0x20, t0), (std::vector<std::pair<int64_t, uint8_t>>{{0, SQUARE[0]}}));
  EXPECT_EQ(to(0xC0, t0), (std::vector<std::pair<int64_t, uint8_t>>{{0, SQUARE[10]}}));
  // Loaded, then set for the velocity: full velocity keeps the carrier's level.
  EXPECT_EQ(to(0x43, t0), (std::vector<std::pair<int64_t, uint8_t>>{{0, SQUARE[3]}, {0, SQUARE[3]}}));
  EXPECT_EQ(status_byte(), 0) << "FC ends the music";
}

TEST_F(DriverTest, AMarkerIsCopiedIntoTheStatusByte) {
  // Controller 66h with value 5 is the marker. The end comes 96 ticks later, which leaves time to
  // see the 5 before the status falls to 0.
  const int64_t t0 = play(sound_test::cmf({SINE}, {0x00, 0xB0, 0x66, 0x05, 0x60, 0xFF, 0x2F, 0x00}));
  machine::wait_until_us(t0 + 1000);
  EXPECT_EQ(status_byte(), 5);
  machine::wait_until_us(t0 + ticks_us(97));
  EXPECT_EQ(status_byte(), 0);
}

TEST_F(DriverTest, RhythmModeStrikesTheBassDrumThroughBD) {
  const int64_t t0 = play(sound_test::cmf({SINE}, {0x00, 0xB0, 0x67, 0x01, 0x00, 0x9B, 36, 0x7F, 0x00, 0xFC}));
  machine::wait_until_us(t0 + 1000);
  const auto bd = to(0xBD, t0);
  // An ASSERT, because front() below needs at least one entry.
  ASSERT_GE(bd.size(), 2u);
  EXPECT_EQ(bd.front().second, 0xE0) << "rhythm on";
  bool struck = false;
  // The bass drum adds bit 10h to E0h. Other writes to BDh may lie around the strike, so the list
  // is searched instead of checking one place.
  for (const auto& [t, v] : bd) struck = struck || v == 0xF0;
  EXPECT_TRUE(struck) << "the bass drum's key bit";
}

TEST_F(DriverTest, TransposeMovesTheNoteByTheControllerValueIn256thsOfASemitone) {
  // A4 127/256 semitone up (68h) on channel 0, down (69h) on channel 1.
  const int64_t t0 = play(sound_test::cmf(
      {SINE}, {0x00, 0xB0, 0x68, 127, 0x00, 0xB1, 0x69, 127, 0x00, 0x90, 69, 0x7F, 0x00, 0x91, 69, 0x7F, 0x00, 0xFC}));
  machine::wait_until_us(t0 + 1000);
  // 440 Hz * 2^(+-127/256/12) * 2^16 / 49716: 597 (255h) and 564 (234h), block 4.
  EXPECT_EQ(to(0xA0, t0), (std::vector<std::pair<int64_t, uint8_t>>{{0, 0x55}}));
  EXPECT_EQ(to(0xA1, t0), (std::vector<std::pair<int64_t, uint8_t>>{{0, 0x34}}));
}

TEST_F(DriverTest, TheEndOfTheDataEndsTheMusicAndNothingBeyondIsRead) {
  // The block ends inside a note's data; right after it in memory lies a whole note-on.
  std::vector<uint8_t> file = sound_test::cmf({SINE}, {0x00, 0x90, 69});
  const int64_t t0 = play(file);
  const uint32_t end = machine::linear(piece.block.segment, piece.block.offset) + piece.size;
  const uint8_t beyond[] = {0x7F, 0x00, 0x90, 72, 0x7F};
  std::memcpy(&machine::memory[end], beyond, sizeof beyond);
  machine::wait_until_us(t0 + ticks_us(10));
  EXPECT_TRUE(to(0xB0, t0).empty());
  EXPECT_EQ(status_byte(), 0);
  std::memset(&machine::memory[end], 0, sizeof beyond);
}

TEST_F(DriverTest, AMusicOffsetPastTheDataPlaysNothing) {
  std::vector<uint8_t> file = sound_test::cmf({SINE}, {0x00, 0xFF, 0x2F, 0x00});
  // Replaces the music offset in the header with one far past this short file. Starting still
  // returns 0, as play expects, and the piece then counts as ended at once.
  sound_test::put16(file, 8, 0xF000);
  const int64_t t0 = play(file);
  machine::wait_until_us(t0 + 1000);
  EXPECT_TRUE(to(0xB0, t0).empty());
  EXPECT_EQ(status_byte(), 0);
}

TEST_F(DriverTest, ResetIsRefusedWhilePlayingAndStopThenAllowsIt) {
  const int64_t t0 = play(sound_test::cmf({SINE}, {0x00, 0x90, 60, 0x7F, 0x7F, 0xFF, 0x2F, 0x00}));
  machine::wait_until_us(t0 + 1000);
  EXPECT_EQ(driver_call(8), 1);
  EXPECT_EQ(driver_call(6, 0, 0, 0), 1) << "busy";
  EXPECT_EQ(driver_call(7), 0);
  EXPECT_EQ(status_byte(), 0);
  EXPECT_EQ(driver_call(8), 0);
  EXPECT_EQ(driver_call(7), 1) << "nothing was started since";
}

}  // namespace
