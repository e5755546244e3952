/*
 * Keeps the FM chip's registers and answers its status port, making no sound itself. Port writes
 * and timed writes both end in write_locked, which stores the value, logs it for the renderers and
 * hands registers 02h to 04h to the timers. Nothing ticks: expiry is worked out when the status is
 * read or register 04h written. One mutex guards this state; the log has its own.
 */
#include "pc/machine/sound/opl.h"

#include <array>
#include <mutex>

#include "pc/machine/devices/clock.h"

namespace machine {
namespace {

std::mutex lock;
ChangeLog<OplWrite> log;
std::array<uint8_t, 256> registers{};
uint8_t selected = 0;

// Timer 1 counts in steps of 80 us, timer 2 in steps of 320 us, from the preset up to 256.
struct Timer {
  int64_t step_us;
  uint8_t status_bit;
  bool running = false;
  int64_t started_us = 0;
  uint8_t preset = 0;
  // Preset 255 lasts one step, preset 0 all 256: 20480 us for timer 1.
  int64_t period_us() const { return (256 - preset) * step_us; }
};
Timer timers[2] = {{80, 0x40}, {320, 0x20}};
uint8_t flags = 0;  // the expired bits of the status byte
uint8_t masks = 0;  // register 04h bits 6 (timer 1) and 5 (timer 2)

void update_flags(int64_t now) {
  for (const Timer& t : timers)
    if (t.running && !(masks & t.status_bit) && now - t.started_us >= t.period_us())
      flags |= t.status_bit;
}

void timer_control(uint8_t value, int64_t now) {
  // Expiries up to now are judged by the old masks and run states, before this write changes them.
  update_flags(now);
  if (value & 0x80) {  // reset the flags; the other bits are not taken
    flags = 0;
    return;
  }
  masks = value & 0x60;
  for (int i = 0; i < 2; ++i) {
    const bool start = value & (1 << i);
    // A start bit repeated for a running timer must not restart its period.
    if (start && !timers[i].running) timers[i].started_us = now;
    timers[i].running = start;
  }
}

void write_locked(int64_t time_us, uint8_t reg, uint8_t value) {
  registers[reg] = value;
  log.push({time_us, reg, value});
  if (reg == 0x02) timers[0].preset = value;
  if (reg == 0x03) timers[1].preset = value;
  if (reg == 0x04) timer_control(value, time_us);
}

}  // namespace

void opl_select(uint8_t reg) {
  std::lock_guard<std::mutex> guard(lock);
  selected = reg;
}

void opl_data(uint8_t value) {
  const int64_t now = now_us();
  std::lock_guard<std::mutex> guard(lock);
  write_locked(now, selected, value);
}

uint8_t opl_status() {
  const int64_t now = now_us();
  std::lock_guard<std::mutex> guard(lock);
  update_flags(now);
  // With only timer 1 expired this gives 80h | 40h | 06h = C6h.
  return uint8_t((flags ? 0x80 : 0) | flags | 0x06);  // the low bits read 110 on an OPL2
}

void opl_write_at(int64_t time_us, uint8_t reg, uint8_t value) {
  std::lock_guard<std::mutex> guard(lock);
  write_locked(time_us, reg, value);
}

uint8_t opl_register(uint8_t reg) {
  std::lock_guard<std::mutex> guard(lock);
  return registers[reg];
}

ChangeLog<OplWrite>& opl_log() { return log; }

std::array<uint8_t, 256> opl_registers() {
  std::lock_guard<std::mutex> guard(lock);
  return registers;
}

std::vector<OplWrite> opl_writes(size_t from) { return log.from(from); }
size_t opl_write_count() { return log.count(); }

void opl_reset() {
  std::lock_guard<std::mutex> guard(lock);
  // Drops the readers too: a renderer made before this gets no further entries.
  log.reset();
  registers.fill(0);
  selected = 0;
  for (Timer& t : timers) t.running = false, t.started_us = 0, t.preset = 0;
  flags = masks = 0;
}

}  // namespace machine
