// The music driver's sequencer on any music file. The input is four bytes of play and a
// CMF file: the file is handed to the sequencer as the game's player and the driver hand
// it over (speed from its clock ticks, its instrument block and count, its music block,
// each reaching to the end of the file), then played on a clock that jumps from one due
// event to the next. Byte 0 is the number of events after which the speed is changed to
// the timer value of bytes 1 and 2 (0: never), byte 3 the number after which a key stops
// the piece (0: never). It must not crash or overflow, must give due times later than the
// clock, must write the chip in time order and never before the start, and once the piece
// has ended or been stopped no voice or drum may be keyed on and the status byte is 0.
// The file ends where the machine's memory does, so that a read past it is caught.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/machine/devices/memory.h"
#include "pc/machine/sound/opl.h"
#include "pc/machine/sound/speaker.h"
#include "pc/programs/fmdriver_seq.h"

namespace {

using namespace programs::fmdrv;

constexpr int64_t START_US = 43200LL * 1000000;  // the harness's 12:00:00
constexpr uint32_t STATUS_AT = 0x1000;
constexpr size_t PLAY_BYTES = 4, HEADER = 40;

std::array<uint8_t, 256> chip{};
int64_t last_write_us = 0;

void require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "sequencer: %s\n", what);
    std::abort();
  }
}

uint16_t word(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Where an offset from the start of the file leads: the rest of the file, or nothing past it.
Span from(uint32_t base, uint32_t size, uint16_t offset) {
  return offset < size ? Span{base + offset, base + size} : Span{base + size, base + size};
}

void quiet_at_the_end() {
  require(!seq_playing(), "still playing");
  for (int v = 0; v < 9; ++v) require((chip[0xB0 + v] & 0x20) == 0, "a voice left keyed on");
  require((chip[0xBD] & 0x1F) == 0, "a drum left keyed on");
  require(machine::memory[STATUS_AT] == 0, "the status byte says it plays");
}

}  // namespace

// The chip: only what the sequencer wrote, and when.
namespace machine {
void opl_write_at(int64_t time_us, uint8_t reg, uint8_t value) {
  require(time_us >= START_US, "a chip write before the start");
  require(time_us >= last_write_us, "chip writes out of time order");
  last_write_us = time_us;
  chip[reg] = value;
}
}  // namespace machine

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < PLAY_BYTES + HEADER || size - PLAY_BYTES > 64040) return 0;
  const uint8_t speed_change_after = data[0], key_after = data[3];
  const uint16_t new_timer_value = word(data + 1);
  const uint8_t* file = data + PLAY_BYTES;
  const uint32_t file_size = uint32_t(size - PLAY_BYTES);
  const uint32_t base = machine::MEMORY_SIZE - file_size;
  std::memcpy(&machine::memory[base], file, file_size);

  int64_t now = START_US;
  last_write_us = START_US;
  seq_reset(now);
  seq_set_status(STATUS_AT);
  const uint16_t clock_ticks = word(file + 12);
  seq_set_speed(clock_ticks == 0 ? 0 : uint16_t(machine::PIT_HZ / clock_ticks), now);
  seq_set_instruments(from(base, file_size, word(file + 6)), word(file + 36));
  require(seq_play(from(base, file_size, word(file + 8)), now), "play refused");

  for (int events = 1; seq_playing(); ++events) {
    const int64_t due = seq_run_until(now);
    if (!seq_playing()) break;
    require(due > now, "an event due that was not played");
    now = due;
    if (events == speed_change_after) seq_set_speed(new_timer_value, now);
    if (events == key_after) {
      require(seq_stop(now), "stop found nothing started");
      break;
    }
  }
  quiet_at_the_end();
  seq_stop(now);
  return 0;
}
