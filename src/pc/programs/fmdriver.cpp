#include "pc/programs/fmdriver.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "pc/machine/devices/clock.h"
#include "pc/machine/devices/config.h"
#include "pc/machine/devices/heap.h"
#include "pc/machine/devices/interrupts.h"
#include "pc/machine/devices/memory.h"
#include "pc/machine/devices/timer.h"
#include "pc/programs/fmdriver_seq.h"

namespace programs {
namespace {

using namespace fmdrv;

constexpr uint8_t FIRST_VECTOR = 0x80, LAST_VECTOR = 0xBF;
constexpr uint16_t SIGNATURE_OFFSET = 0x103;
constexpr char SIGNATURE[] = "FMDRV";
constexpr uint16_t VERSION = 0x0101;

// The program calls in on its thread; the timer plays on its own.
std::mutex lock;
uint8_t vector = 0;

// What a far pointer may reach: the rest of the heap block it points into (nothing when it
// points into the heap but past every block), or else the rest of its 64 KiB segment.
Span reachable(uint16_t segment, uint16_t offset) {
  const uint32_t start = machine::linear(segment, offset);
  const uint32_t heap = uint32_t(machine::HEAP_SEGMENT) << 4;
  if (start >= heap && start < heap + machine::HEAP_SIZE) {
    const uint32_t end = machine::heap_block_end(start);
    return {start, end == 0 ? start : end};
  }
  const uint32_t end = std::min<uint32_t>(machine::linear(segment, 0) + 0x10000, machine::MEMORY_SIZE);
  return {start, end};
}

int64_t play_due(int64_t up_to_us) {
  std::lock_guard<std::mutex> guard(lock);
  return seq_run_until(up_to_us);
}

void driver_call(machine::REGISTERS& r) {
  const int64_t now = machine::now_us();
  std::lock_guard<std::mutex> guard(lock);
  seq_run_until(now);  // what was due before the call has been played
  switch (r.BX) {
    case 0: r.AX = VERSION; break;
    case 1: seq_set_status(machine::linear(r.DX, r.AX)); break;
    case 2: seq_set_instruments(reachable(r.DX, r.AX), r.CX); break;
    case 3: break;  // the system timer is the machine's own
    case 4: seq_set_speed(r.AX, now); break;
    case 5: seq_set_transpose(int16_t(r.AX)); break;
    case 6: r.AX = seq_play(reachable(r.DX, r.AX), now) ? 0 : 1; break;
    case 7: r.AX = seq_stop(now) ? 0 : 1; break;
    case 8:
      if (seq_playing()) {
        r.AX = 1;
      } else {
        seq_reset(now);
        r.AX = 0;
      }
      break;
    case 9: seq_pause(now); r.AX = 0; break;
    case 10: seq_resume(now); r.AX = 0; break;
    default: break;
  }
  machine::timer_kick();
}

void write_signature(bool present) {
  for (size_t i = 0; i < std::strlen(SIGNATURE); ++i)
    machine::MEM(FMDRIVER_SEGMENT, uint16_t(SIGNATURE_OFFSET + i)) = present ? uint8_t(SIGNATURE[i]) : 0;
}

int load() {
  if (vector != 0) return 0;                    // already resident: stays as it is
  if (!machine::config().soundcard) return 0;   // no card: says so and ends
  uint8_t n = FIRST_VECTOR;
  while (!machine::get_vector(n).null()) {
    if (n == LAST_VECTOR) return 8;  // no free vector: no room for it
    ++n;
  }
  {
    std::lock_guard<std::mutex> guard(lock);
    seq_reset(machine::now_us());
  }
  write_signature(true);
  machine::set_vector(n, {FMDRIVER_SEGMENT, FMDRIVER_ENTRY}, driver_call);
  vector = n;
  machine::timer_add(play_due);
  return 0;
}

int unload() {
  if (vector == 0) return 0;  // nothing resident: nothing to do
  machine::timer_remove(play_due);
  {
    std::lock_guard<std::mutex> guard(lock);
    seq_stop(machine::now_us());
  }
  machine::set_vector(vector, {}, {});
  write_signature(false);
  vector = 0;
  return 0;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

int SBFMDRV(std::string_view command_line) {
  const std::string_view args = trimmed(command_line);
  if (args == "/U" || args == "/u") return unload();
  return load();
}

uint8_t fmdriver_vector() { return vector; }

void fmdriver_reset() {
  machine::timer_remove(play_due);
  std::lock_guard<std::mutex> guard(lock);
  vector = 0;
  seq_set_status(0);
  seq_reset(0);
}

}  // namespace programs
