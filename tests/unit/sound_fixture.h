// What the sound tests share: a virtual clock whose input waits let time pass, a card,
// a CMF file made from parts, and the chip's write log from a given moment.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pc/host/host.h"
#include "pc/machine/devices/clock.h"
#include "pc/machine/devices/config.h"
#include "pc/machine/bios/keyboard.h"
#include "pc/machine/sound/opl.h"

namespace sound_test {

// A program waiting for a key lets 10 ms pass, as a user would.
inline void install_patient_host() {
  host::install(host::Driver{
      [] {}, [](bool) { machine::clock_advance_virtual_us(10000); }, [](int64_t) {},
      [](int status) { return status; }});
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
