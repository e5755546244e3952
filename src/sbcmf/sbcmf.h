// Music through the resident FM driver.
#pragma once
#include <cstdint>
#include <string_view>

// Plays the CMF file FNAME to its end or until a key is pressed (the key stays waiting).
// 0 after playing; a non-zero code when playing failed (1: no resident driver).
uint16_t PLAYCMFFILE(std::string_view FNAME);
// Stops the driver's music; 0 when stopped.
uint16_t STOPMUSIC();
