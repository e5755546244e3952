// The text-screen and keyboard runtime the program calls: a window of 80 x 25 cells with
// 1-based positions, the current text attribute, the keyboard, the speaker and delays.
#pragma once
#include <cstdint>
#include <string_view>

namespace crt {

// Text colours 0..15; 16..31 (or + BLINK) blink.
constexpr uint8_t BLINK = 128;

void CLRSCR();
void GOTOXY(int x, int y);
int WHEREX();
int WHEREY();
void TEXTCOLOR(uint8_t color);
void TEXTBACKGROUND(uint8_t color);
extern uint8_t TEXTATTR;

// Write: characters of code page 437; #7 beeps, #8 moves left, #10 down, #13 to column 1.
void WRITE(std::string_view text);
void WRITE(char c);
// Write with a field width: right-aligned, blanks in front.
void WRITE(std::string_view text, int width);
void WRITE(long number, int width = 0);
void WRITELN(std::string_view text = {});

bool KEYPRESSED();
char READKEY();

void SOUND(uint32_t hz);
void NOSOUND();
void DELAY(uint32_t ms);

// Puts the runtime in its start-up state (attribute light grey on black).
void init();

}  // namespace crt
