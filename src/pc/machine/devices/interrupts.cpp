/*
 * Keeps each interrupt vector twice: as an address in the machine's memory, which programs can
 * read, and as a host function that does the work. set_vector writes both, get_vector reads only
 * the address, and call_interrupt looks only at the function. A vector changed by a direct write
 * to memory therefore still runs the old handler.
 */
#include "pc/machine/devices/interrupts.h"

#include <array>

#include "pc/machine/devices/memory.h"
#include "pc/machine/devices/video.h"

namespace machine {
namespace {

std::array<InterruptHandler, 256>& handlers() {
  static std::array<InterruptHandler, 256> h;
  return h;
}

// The table lives where the processor keeps it: four bytes per vector at 0000:0000.
void store_vector(uint8_t n, FarPointer where) {
  // Low byte first, offset before segment: F000:F065 for vector 10h is stored at 0040h as 65 F0 00
  // F0.
  uint8_t* entry = &memory[n * 4];
  entry[0] = uint8_t(where.offset);
  entry[1] = uint8_t(where.offset >> 8);
  entry[2] = uint8_t(where.segment);
  entry[3] = uint8_t(where.segment >> 8);
}

// Video BIOS: set mode, cursor shape, cursor position, read cursor, read mode.
void video_bios(REGISTERS& r) {
  Video& v = video();
  switch (r.AH) {
    case 0x00:
      // Text modes 0 to 3 and 7 all end up as mode 3; other mode numbers change nothing.
      if ((r.AL & 0x7F) <= 3 || (r.AL & 0x7F) == 7) set_text_mode();
      break;
    case 0x01:
      v.cursor.start = r.CH & 0x1F;
      v.cursor.end = r.CL & 0x1F;
      // A start line below the end line is how the cursor is kept hidden, so this must follow the
      // plain assignments.
      if (r.CH & 0x60) v.cursor.start = 0x1F, v.cursor.end = 0;  // the hide bits
      mark_video_changed();
      break;
    case 0x02:
      // A position off the screen is ignored and the cursor stays where it was.
      if (r.DH < TEXT_ROWS && r.DL < TEXT_COLUMNS) {
        v.cursor.y = r.DH;
        v.cursor.x = r.DL;
        mark_video_changed();
      }
      break;
    case 0x03:
      r.DH = uint8_t(v.cursor.y);
      r.DL = uint8_t(v.cursor.x);
      r.CH = v.cursor.start;
      r.CL = v.cursor.end;
      break;
    case 0x0F:
      r.AL = uint8_t(v.bios_mode);
      r.AH = 80;
      r.BH = 0;
      break;
    default:
      break;
  }
}

}  // namespace

void set_vector(uint8_t n, FarPointer where, InterruptHandler handler) {
  store_vector(n, where);
  handlers()[n] = where.null() ? InterruptHandler{} : std::move(handler);
}

FarPointer get_vector(uint8_t n) {
  const uint8_t* entry = &memory[n * 4];
  return {uint16_t(entry[2] | entry[3] << 8), uint16_t(entry[0] | entry[1] << 8)};
}

void call_interrupt(uint8_t n, REGISTERS& regs) {
  if (handlers()[n]) handlers()[n](regs);
}

// This removes the BIOS handler too, so install_bios has to come after it.
void interrupts_reset() {
  for (int n = 0; n < 256; ++n) set_vector(uint8_t(n), {}, {});
}

// The address must not be null, or set_vector would drop the handler.
void install_bios() { set_vector(0x10, {0xF000, 0xF065}, video_bios); }

}  // namespace machine
