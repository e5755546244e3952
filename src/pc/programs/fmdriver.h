// The resident FM music driver, started as SBFMDRV.COM.
//
// Started without arguments it stays resident: it takes the first free interrupt vector
// from 80h up, leaves its signature "FMDRV" at offset 103h of its segment, and answers
// calls through that vector with the function number in BX:
//   0 version, 1 status byte address (DX:AX), 2 instruments (DX:AX, CX records),
//   3 system clock (ignored), 4 driver clock (AX = machine::PIT_HZ / ticks per second),
//   5 transpose (AX semitones), 6 play (DX:AX music block; AX 0 started, 1 busy),
//   7 stop (AX 0 stopped, 1 nothing was started), 8 reset (AX 0, 1 while playing),
//   9 pause, 0Ah resume.
// The status byte reads FFh while music plays and 00h once it ends or is stopped.
// Started with "/U" it leaves memory again; without a sound card it does not stay.
#pragma once
#include <cstdint>
#include <string_view>

namespace programs {

constexpr uint16_t FMDRIVER_SEGMENT = 0x1800;
constexpr uint16_t FMDRIVER_ENTRY = 0x0120;

int SBFMDRV(std::string_view command_line);

// The vector the driver answers on, 0 when it is not resident.
uint8_t fmdriver_vector();

// Power-on: not resident, the sequencer at rest and told of no status byte.
void fmdriver_reset();

}  // namespace programs
