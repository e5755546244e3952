// The one-byte key that every byte of LUMHELP.DAT is combined with by exclusive-or. The
// tool that writes the file and the help pages that read it share it.
#pragma once
#include <cstdint>

constexpr uint8_t HELPKEY = 0xB7;
