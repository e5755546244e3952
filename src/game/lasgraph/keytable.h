// The key table of the input routine.
#pragma once
#include <cstdint>

// Carries out the row of the key table that CODE (a character, upper case, or the scan
// code of an extended key) falls in: moves POINTER or sets request flags. False when CODE
// is in no row.
bool KEYTABLE(uint8_t CODE);
