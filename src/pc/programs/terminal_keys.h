// Keys from the BIOS keyboard buffer as a terminal sends them to the program in it.
#pragma once
#include <cstdint>

#include <vterm.h>

namespace programs {

// Hands one BIOS key word (scan code high, character low) to the terminal, which sends
// its bytes through its output callback: characters as UTF-8, control characters as
// they are, Enter, Backspace, Tab, Esc, the cursor block, the function keys (with Shift,
// Ctrl or Alt as the BIOS tells them apart) and Alt with a key as Esc and that key.
// Returns false, sending nothing, for a key that a terminal has no bytes for.
bool send_key(VTerm* vt, uint16_t bios_word);

}  // namespace programs
