// The Sound Blaster card's hardware.
#pragma once
#include <cstdint>

// The card's base address (0x220 .. 0x260), or 0 when no card answers.
uint16_t FINDIOADDR();
