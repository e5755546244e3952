// What the sound tests share: a virtual clock whose input waits let time pass, a card,
// a CMF file made from parts, the chip's write log from a given moment, and the resident
// FM driver: taken away around a test, called, and given a piece to play.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "machine_fixture.h"
#include "pc/dos/dos.h"
#include "pc/machine/devices/clock.h"
#include "pc/machine/devices/config.h"
#include "pc/machine/bios/keyboard.h"
#include "pc/machine/devices/heap.h"
#include "pc/machine/devices/interrupts.h"
#include "pc/machine/devices/memory.h"
#include "pc/machine/sound/opl.h"
#include "pc/machine/sound/speaker.h"
#include "pc/programs/fmdriver.h"

namespace sound_test {

// A program waiting for a key lets 10 ms pass, as a user would.
inline void install_patient_host() {
  machine_test::install_host([](bool) { machine::clock_advance_virtual_us(10000); });
}

struct SoundTest : ::testing::Test {
  size_t log_from = 0;
  void SetUp() override {
    machine::clock_set_virtual(true);
    machine::config().soundcard = true;
    machine::key_clear();
    install_patient_host();
    log_from = machine::opl_write_count();
  }
  void TearDown() override { machine::config().soundcard = true; }
  std::vector<machine::OplWrite> writes() const { return machine::opl_writes(log_from); }
};

// No FM driver resident, and the vectors it is looked for at (80h to BFh) unused.
inline void unload_fm_driver() {
  programs::SBFMDRV("/U");
  for (int n = 0x80; n <= 0xBF; ++n) machine::set_vector(uint8_t(n), {}, {});
}

// A sound test that starts and ends without a resident FM driver.
struct FmDriverTest : SoundTest {
  void SetUp() override {
    SoundTest::SetUp();
    unload_fm_driver();
  }
  void TearDown() override {
    unload_fm_driver();
    SoundTest::TearDown();
  }
};

// A call of the resident FM driver: BX the function, AX, CX and DX what it takes; the
// driver's AX.
inline uint16_t driver_call(uint16_t bx, uint16_t ax = 0, uint16_t cx = 0, uint16_t dx = 0) {
  machine::REGISTERS r;
  r.BX = bx, r.AX = ax, r.CX = cx, r.DX = dx;
  dos::INTR(programs::fmdriver_vector(), r);
  return r.AX;
}

// A CMF file played by the resident driver as the game has it played: the driver loaded,
// the file put on the heap, the driver reset and told the status byte, the speed and the
// instruments, then started at the music block.
struct Piece {
  machine::FarPointer status{}, block{};
  uint16_t size = 0;
  uint16_t divisor = 0;  // the timer value for the file's ticks per second
  size_t log_from = 0;   // the chip's writes of the piece start here
  int64_t t0 = 0;        // when it started

  // False when the driver did not load.
  bool start(const std::vector<uint8_t>& file) {
    EXPECT_EQ(programs::SBFMDRV(""), 0);
    EXPECT_NE(programs::fmdriver_vector(), 0) << "the driver did not stay";
    if (programs::fmdriver_vector() == 0) return false;
    status = machine::GETMEM(1);
    size = uint16_t(file.size());
    block = machine::GETMEM(size);
    std::memcpy(&machine::MEM(block.segment, block.offset), file.data(), file.size());
    const uint16_t inst_blk = uint16_t(file[6] | file[7] << 8);
    const uint16_t music_blk = uint16_t(file[8] | file[9] << 8);
    divisor = uint16_t(machine::PIT_HZ / (file[12] | file[13] << 8));
    EXPECT_EQ(driver_call(8), 0);
    driver_call(1, status.offset, 0, status.segment);
    driver_call(4, divisor);
    driver_call(2, uint16_t(block.offset + inst_blk), uint16_t(file[36] | file[37] << 8),
                block.segment);
    log_from = machine::opl_write_count();
    t0 = machine::now_us();
    EXPECT_EQ(driver_call(6, uint16_t(block.offset + music_blk), 0, block.segment), 0);
    return true;
  }
  // The driver's status byte, as the timer interrupt leaves it.
  uint8_t status_byte() const {
    return std::atomic_ref<uint8_t>(machine::MEM(status.segment, status.offset)).load();
  }
  // The heap taken back.
  void free() {
    if (!block.null()) machine::FREEMEM(block, size);
    if (!status.null()) machine::FREEMEM(status, 1);
    block = status = {};
  }
};

inline void put16(std::vector<uint8_t>& v, size_t at, uint16_t x) {
  v[at] = uint8_t(x);
  v[at + 1] = uint8_t(x >> 8);
}

// A CMF file: header, instrument records, music block.
inline std::vector<uint8_t> cmf(const std::vector<std::vector<uint8_t>>& instruments,
                                const std::vector<uint8_t>& music, uint16_t ticks_per_second = 96) {
  std::vector<uint8_t> f(40, 0);
  f[0] = 'C', f[1] = 'T', f[2] = 'M', f[3] = 'F';
  f[4] = 1, f[5] = 1;
  put16(f, 6, 40);
  put16(f, 8, uint16_t(40 + 16 * instruments.size()));
  put16(f, 10, 48);
  put16(f, 12, ticks_per_second);
  put16(f, 36, uint16_t(instruments.size()));
  for (auto in : instruments) {
    in.resize(16, 0);
    f.insert(f.end(), in.begin(), in.end());
  }
  f.insert(f.end(), music.begin(), music.end());
  return f;
}

inline std::string bytes(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }

}  // namespace sound_test
