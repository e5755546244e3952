// Code page 437 and Unicode, with the graphic characters of codes 1..31 and 127.
#pragma once
#include <cstdint>
#include <string>

namespace machine {

extern const char32_t CP437_TO_UNICODE[256];

// Appends the UTF-8 of one Unicode character (up to 10FFFFh).
void append_utf8(std::string& out, char32_t u);

// UTF-8 of one code page 437 character (0 becomes a blank).
std::string cp437_to_utf8(uint8_t c);

// The code page 437 character that shows a Unicode character: its own code, or for a few
// typographic marks the plain one they stand for; -1 when code page 437 has no form of it.
int unicode_to_cp437(char32_t u);

}  // namespace machine
