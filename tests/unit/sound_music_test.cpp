// Playing a CMF file through the resident driver: every result code, the driver search
// and the key that ends the piece.
#include <cstring>
#include <utility>
#include <vector>

#include "dos_fixture.h"
#include "machine_fixture.h"
#include "pc/crt/crt.h"
#include "pc/machine/devices/heap.h"
#include "pc/machine/devices/memory.h"
#include "pc/programs/fmdriver.h"
#include "sbcmf/sbcmf.h"
#include "sound_fixture.h"

namespace {

// Eleven bytes are enough, since cmf() pads each instrument record with zeros to 16.
const std::vector<uint8_t> SINE = {0x01, 0x01, 0x10, 0x08, 0xF0, 0xF0, 0x0F, 0x0F, 0, 0, 0x01};

// A piece of two seconds: A4 for 192 ticks at 96 a second.
std::string two_seconds() {
  // The delay 0x81 0x40 holds seven bits a byte: 1 * 128 + 64 = 192 ticks. The 69, 0x00 after it
  // has no status byte of its own, so 0x90 still applies, and velocity 0 ends the note.
  return sound_test::bytes(sound_test::cmf({SINE}, {0x00, 0x90, 69, 0x7F, 0x81, 0x40, 69, 0x00, 0x00, 0xFF, 0x2F, 0x00}));
}

// On the virtual clock. It lives outside the fixture because the host's lambdas capture nothing.
int64_t key_at_us = -1;  // when the user presses Enter, -1 never

struct MusicTest : DosTest {
  size_t log_from = 0;
  void SetUp() override {
    DosTest::SetUp();
    machine::clock_set_virtual(true);
    machine::config().soundcard = true;
    machine::key_clear();
    key_at_us = -1;
    machine_test::install_host([](bool) {
      machine::clock_advance_virtual_us(10000);
      if (key_at_us >= 0 && machine::now_us() >= key_at_us) {
        machine::key_push(0x1C0D);
        key_at_us = -1;
      }
    });
    sound_test::unload_fm_driver();
    log_from = machine::opl_write_count();
  }
  void TearDown() override {
    sound_test::unload_fm_driver();
    std::memset(&machine::MEM(FOREIGN_DRIVER.segment, 0x103), 0, 5);
    machine::key_clear();
    DosTest::TearDown();
  }
  // Key-ons written to the chip since log_from.
  int notes_played() const {
    int notes = 0;
    for (const auto& w : machine::opl_writes(log_from))
      if ((w.reg & 0xF0) == 0xB0 && w.reg <= 0xB8 && (w.value & 0x20)) notes++;
    return notes;
  }
  bool note_played() const { return notes_played() > 0; }

  // A driver of another make in memory, its signature where the search looks for it, at
  // vector 80h, with the piece ready to play; it records its calls and fails at FAILING
  // (AX 1) and at nothing else.
  static void foreign_driver(uint16_t failing) {
    calls.clear();
    std::memcpy(&machine::MEM(FOREIGN_DRIVER.segment, 0x103), "FMDRV", 5);
    machine::set_vector(0x80, FOREIGN_DRIVER, [failing](machine::REGISTERS& r) {
      calls.push_back({r.BX, r.AX});
      r.AX = r.BX == failing ? 1 : 0;
    });
    put("LUMMUSIC.DAT", two_seconds());
  }
  static std::vector<uint16_t> functions_called() {
    std::vector<uint16_t> functions;
    for (auto& c : calls) functions.push_back(c.first);
    return functions;
  }
  static constexpr machine::FarPointer FOREIGN_DRIVER = {0x3000, 0x200};
  static inline std::vector<std::pair<uint16_t, uint16_t>> calls;  // (BX, AX)
};

// No file is put here either, so result 1 instead of 2 shows that the driver is checked first, and
// the zero IORESULT that no open failed.
TEST_F(MusicTest, WithoutADriverTheFileIsNotEvenLookedFor) {
  EXPECT_EQ(PLAYCMFFILE("LUMMUSIC.DAT"), 1);
  EXPECT_EQ(DRIVERINT, 0);
  EXPECT_EQ(dos::IORESULT(), 0);
}

TEST_F(MusicTest, TheSearchStopsAtTheFirstUnusedVector) {
  // This handler only occupies 80h, which pushes the driver to 81h. The search passes over it, but
  // once 80h is null again the driver behind it is out of reach.
  machine::set_vector(0x80, {0x1234, 0}, [](machine::REGISTERS&) {});
  programs::SBFMDRV("");
  ASSERT_EQ(programs::fmdriver_vector(), 0x81);
  EXPECT_EQ(FINDDRIVERINT(), 0x81);
  machine::set_vector(0x80, {}, {});
  EXPECT_EQ(FINDDRIVERINT(), 0) << "behind a null 80h";
  put("LUMMUSIC.DAT", two_seconds());
  EXPECT_EQ(PLAYCMFFILE("LUMMUSIC.DAT"), 1);
}

TEST_F(MusicTest, AMissingFileGivesTwo) {
  programs::SBFMDRV("");
  EXPECT_EQ(PLAYCMFFILE("LUMMUSIC.DAT"), 2);
  EXPECT_EQ(DRIVERINT, 0x80);
}

TEST_F(MusicTest, TooLittleMemoryGivesThree) {
  programs::SBFMDRV("");
  put("LUMMUSIC.DAT", two_seconds());
  // Takes enough of the heap that the largest free block is below FILEDATASIZE; the assertion
  // checks that before the result is judged.
  const machine::FarPointer taken = machine::GETMEM(4000);
  ASSERT_LT(machine::MAXAVAIL(), FILEDATASIZE);
  EXPECT_EQ(PLAYCMFFILE("LUMMUSIC.DAT"), 3);
  machine::FREEMEM(taken, 4000);
  EXPECT_FALSE(note_played());
}

TEST_F(MusicTest, AFileLargerThanTheBufferGivesFiveAndPlaysNothing) {
  programs::SBFMDRV("");
  std::string big = two_seconds();
  big.resize(64041, '\x90');
  put("LUMMUSIC.DAT", big);
  // Measured with the driver already loaded, so only memory taken by the call itself can make a
  // difference.
  const uint32_t free_before = machine::MAXAVAIL();
  EXPECT_EQ(PLAYCMFFILE("LUMMUSIC.DAT"), 5);
  EXPECT_FALSE(note_played());
  EXPECT_EQ(machine::MAXAVAIL(), free_before) << "the buffer was released";
}

TEST_F(MusicTest, APieceIsPlayedToItsEnd) {
  programs::SBFMDRV("");
  put("LUMMUSIC.DAT", two_seconds());
  const int64_t t0 = machine::now_us();
  const uint32_t free_before = machine::MAXAVAIL();
  EXPECT_EQ(PLAYCMFFILE("LUMMUSIC.DAT"), 0);
  EXPECT_TRUE(note_played());
  const int64_t took = machine::now_us() - t0;
  // The timer value is cut to a whole number, 12428, so 192 ticks last slightly under two seconds.
  // The upper bound leaves room for three waits of 10 ms.
  EXPECT_GE(took, 1990000);
  EXPECT_LT(took, 2030000) << "the status byte is polled while the clock moves";
  EXPECT_EQ(machine::MAXAVAIL(), free_before);
  EXPECT_FALSE(crt::KEYPRESSED());
}

TEST_F(MusicTest, AKeyEndsThePieceEarlyAndStaysForTheCaller) {
  programs::SBFMDRV("");
  put("LUMMUSIC.DAT", two_seconds());
  const int64_t t0 = machine::now_us();
  key_at_us = t0 + 300000;
  EXPECT_EQ(PLAYCMFFILE("LUMMUSIC.DAT"), 0);
  EXPECT_LT(machine::now_us() - t0, 400000);
  ASSERT_TRUE(crt::KEYPRESSED());
  EXPECT_EQ(crt::READKEY(), 13);
  // The note was keyed off when the music stopped.
  EXPECT_EQ(machine::opl_register(0xB0) & 0x20, 0);
}

// A damaged file: the slowest speeds (0, which no timer rate matches, and 19 to 34 ticks a
// second) with the longest delay four bytes can hold. The next note lies months ahead:
// the piece waits for it until the key ends it.
TEST_F(MusicTest, TheLongestDelayAtTheSlowestSpeedsLastsUntilTheKey) {
  programs::SBFMDRV("");
  const std::vector<uint8_t> music = {0x00, 0x90, 69, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F,
                                      0x90, 72, 0x7F, 0x00, 0xFF, 0x2F, 0x00};
  for (uint16_t speed : {0, 19, 34}) {
    SCOPED_TRACE(speed);
    put("LUMMUSIC.DAT", sound_test::bytes(sound_test::cmf({SINE}, music, speed)));
    log_from = machine::opl_write_count();
    const int64_t t0 = machine::now_us();
    key_at_us = t0 + 3000000;
    EXPECT_EQ(PLAYCMFFILE("LUMMUSIC.DAT"), 0);
    const int64_t took = machine::now_us() - t0;
    EXPECT_GE(took, 3000000);
    EXPECT_LT(took, 3100000);
    ASSERT_TRUE(crt::KEYPRESSED());
    EXPECT_EQ(crt::READKEY(), 13);
    EXPECT_EQ(notes_played(), 1) << "only the first note sounded";
    EXPECT_EQ(machine::opl_register(0xB0) & 0x20, 0) << "and it was keyed off at the key";
  }
}

TEST_F(MusicTest, ADriverThatDoesNotStartGivesSixAfterTheUsualCalls) {
  foreign_driver(6);
  EXPECT_EQ(PLAYCMFFILE("LUMMUSIC.DAT"), 6);
  EXPECT_EQ(functions_called(), (std::vector<uint16_t>{8, 1, 4, 2, 6}));
  EXPECT_EQ(calls[2].second, 12428) << "96 ticks a second";
}

TEST_F(MusicTest, AResetThatFailsTwiceGivesFour) {
  foreign_driver(8);
  EXPECT_EQ(PLAYCMFFILE("LUMMUSIC.DAT"), 4);
  EXPECT_EQ(functions_called(), (std::vector<uint16_t>{8, 7, 8}));
}

TEST_F(MusicTest, ADriverThatDoesNotStopGivesSeven) {
  foreign_driver(7);  // and it never sets the status byte: a key ends the wait
  machine::key_push(0x1C0D);
  EXPECT_EQ(PLAYCMFFILE("LUMMUSIC.DAT"), 7);
  EXPECT_EQ(calls.back().first, 7);
}

}  // namespace
