// How the terminal library places a character, asked of the library itself: on a small
// terminal of its own, once for each character, so that the answer is always the one of
// the library the program runs with.
#pragma once

namespace programs {

// 0 for a character that joins the one before it (a combining mark), else the cells it
// takes: 1, or 2 for a wide one. For a character of the Unicode range (0 to 10FFFFh, no
// surrogates) that is not a control (below 20h, 7Fh to 9Fh).
int glyph_width(char32_t character);

}  // namespace programs
