/*
 * Writes text into the machine's screen cells and reads its keys. All text goes through
 * `write_char`, which changes cells and cursor, and the public functions then mark the picture as
 * changed. Positions count from 0 inside and from 1 for callers. `KEYPRESSED` and `READKEY` share
 * the half-read extended key.
 */
#include "pc/crt/crt.h"

#include <cstring>
#include <string>

#include "pc/machine/devices/clock.h"
#include "pc/machine/seam/input.h"
#include "pc/machine/bios/keyboard.h"
#include "pc/machine/sound/speaker.h"
#include "pc/machine/devices/video.h"

namespace crt {

uint8_t TEXTATTR = 0x07;

namespace {

constexpr int COLUMNS = machine::TEXT_COLUMNS, ROWS = machine::TEXT_ROWS;

// The scan code of an extended key, returned by the READKEY after the one that gave 0.
int pending_scan = -1;

machine::TextCursor& cursor() { return machine::video().cursor; }

void put_cell(int x, int y, uint8_t c, uint8_t attr) {
  // Two bytes a cell, row after row: with 80 columns, x 3 in row 2 lies at byte 2 * (160 + 3) =
  // 326.
  uint8_t* cell = machine::text_cells() + 2 * (y * COLUMNS + x);
  cell[0] = c;
  cell[1] = attr;
}

void scroll_up() {
  uint8_t* cells = machine::text_cells();
  // The two ranges overlap, which `memcpy` does not allow.
  std::memmove(cells, cells + 2 * COLUMNS, 2 * COLUMNS * (ROWS - 1));
  for (int x = 0; x < COLUMNS; ++x) put_cell(x, ROWS - 1, ' ', TEXTATTR);
}

void line_feed() {
  if (++cursor().y >= ROWS) {
    scroll_up();
    cursor().y = ROWS - 1;
  }
}

void write_char(uint8_t c) {
  machine::TextCursor& at = cursor();
  switch (c) {
    case 7:  // the bell is not sounded by this runtime
      break;
    case 8:
      if (at.x > 0) --at.x;
      break;
    case 10:
      line_feed();
      break;
    case 13:
      at.x = 0;
      break;
    default:
      put_cell(at.x, at.y, c, TEXTATTR);
      // The cursor wraps as soon as the last column is filled, so a character in the bottom right
      // cell scrolls the screen.
      if (++at.x >= COLUMNS) {
        at.x = 0;
        line_feed();
      }
  }
}

}  // namespace

void init() {
  TEXTATTR = 0x07;
  pending_scan = -1;
}

void CLRSCR() {
  for (int y = 0; y < ROWS; ++y)
    for (int x = 0; x < COLUMNS; ++x) put_cell(x, y, ' ', TEXTATTR);
  cursor().x = 0;
  cursor().y = 0;
  machine::mark_video_changed();
}

void GOTOXY(int x, int y) {
  // A position off the screen is ignored, not moved to the edge.
  if (x < 1 || x > COLUMNS || y < 1 || y > ROWS) return;
  cursor().x = x - 1;
  cursor().y = y - 1;
  machine::mark_video_changed();
}

int WHEREX() { return cursor().x + 1; }
int WHEREY() { return cursor().y + 1; }

void TEXTCOLOR(uint8_t color) {
  // Keeps the background. Colour 20 gives foreground 4 with BLINK; one up to 15 clears the
  // blinking.
  TEXTATTR = uint8_t((TEXTATTR & 0x70) | (color & 0x0F) | (color > 0x0F ? BLINK : 0));
}

void TEXTBACKGROUND(uint8_t color) {
  TEXTATTR = uint8_t((TEXTATTR & 0x8F) | ((color & 0x07) << 4));
}

void WRITE(std::string_view text) {
  for (char c : text) write_char(uint8_t(c));
  machine::mark_video_changed();
}

void WRITE(char c) {
  write_char(uint8_t(c));
  machine::mark_video_changed();
}

void WRITE(std::string_view text, int width) {
  // Pads on the left; text wider than `width` is written whole.
  if (int(text.size()) < width) WRITE(std::string(size_t(width) - text.size(), ' '));
  WRITE(text);
}

void WRITE(long number, int width) { WRITE(std::to_string(number), width); }

void WRITELN(std::string_view text) {
  WRITE(text);
  WRITE("\r\n");
}

bool KEYPRESSED() {
  machine::input_pump();
  if (pending_scan >= 0 || machine::key_waiting()) {
    machine::input_found();
    return true;
  }
  machine::input_found_nothing(false);
  return machine::key_waiting();
}

char READKEY() {
  if (pending_scan >= 0) {
    const char scan = char(pending_scan);
    pending_scan = -1;
    machine::input_found();
    return scan;
  }
  machine::input_pump();
  while (!machine::key_waiting()) machine::input_found_nothing(true);
  machine::input_found();
  const uint16_t word = machine::key_pop();
  const uint8_t character = uint8_t(word & 0xFF);
  // A zero low byte marks an extended key: 0x4800 returns 0 now and 0x48 on the next call.
  if (character == 0) pending_scan = word >> 8;
  return char(character);
}

void SOUND(uint32_t hz) { machine::speaker_tone(hz); }
void NOSOUND() { machine::speaker_off(); }
void DELAY(uint32_t ms) {
  if (ms > 0) machine::wait_ms(ms);
}

}  // namespace crt
