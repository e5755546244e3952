// The OPL2 FM chip behind ports 388h (register select, status) and 389h (data).
//
// The chip's sound is made by each audio renderer from the write log: every register
// write is stamped with the machine clock, so a renderer can replay it at its exact
// sample. The two timers (registers 02h to 04h) run here against the machine clock,
// because a program finds the chip by them through the status port.
#pragma once
#include <cstddef>
#include <cstdint>
#include <array>
#include <vector>

#include "pc/machine/sound/change_log.h"

namespace machine {

constexpr uint16_t OPL_ADDRESS_PORT = 0x388;
constexpr uint16_t OPL_DATA_PORT = 0x389;

struct OplWrite {
  int64_t time_us;
  uint8_t reg;
  uint8_t value;
};

// Port side: select a register, write the selected one, read the status.
void opl_select(uint8_t reg);
void opl_data(uint8_t value);
uint8_t opl_status();

// A register write at a given moment (the music driver stamps its notes with the moment
// they are due, which may lie a little before the clock's now).
void opl_write_at(int64_t time_us, uint8_t reg, uint8_t value);

// The last value written to each register.
uint8_t opl_register(uint8_t reg);

// The writes, kept while a reader (an audio renderer) still needs them.
ChangeLog<OplWrite>& opl_log();
// Every register as last written, where a new reader's chip starts from.
std::array<uint8_t, 256> opl_registers();

// A copy of the kept writes numbered `from` on, and how many were made since power-on.
std::vector<OplWrite> opl_writes(size_t from);
size_t opl_write_count();

// Power-on: registers clear, timers stopped, nothing logged.
void opl_reset();

}  // namespace machine
