// The program's own heap in the machine's memory: a block of 64 KiB at a fixed segment.
// Whatever a resident driver is given a far pointer to must live here, in memory the
// driver can reach.
#pragma once
#include <cstdint>

#include "pc/machine/devices/interrupts.h"

namespace machine {

constexpr uint16_t HEAP_SEGMENT = 0x2000;
constexpr uint32_t HEAP_SIZE = 0x10000;

// A block of `size` bytes (1 to 65535), or a null pointer when no free block is that big.
// The pointer is normalised: its offset is below 16.
FarPointer GETMEM(uint16_t size);
void FREEMEM(FarPointer p, uint16_t size);
// Room for a variable of the program that a driver must reach (a status byte, say), in
// the program's data segment below the heap; it stays for the whole run.
constexpr uint16_t DATA_SEGMENT = 0x1F00;
FarPointer DATAVAR(uint16_t size);

// The largest free block, in bytes.
uint32_t MAXAVAIL();

// The end (one past the last byte, linear) of the allocated block holding the linear
// address `at`, or 0 when no allocated block holds it.
uint32_t heap_block_end(uint32_t at);

// Power-on: every heap block free (the data segment's variables keep their places).
void heap_reset();

}  // namespace machine
