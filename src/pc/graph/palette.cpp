// SETPALETTE and SETBKCOLOR: what each kind of adapter lets a program change.
#include "pc/graph/graph.h"
#include "pc/graph/pixels.h"
#include "pc/graph/state.h"
#include "pc/machine/devices/video.h"

namespace graph {
namespace {

enum class PaletteKind {
  none,         // no graphics mode
  ega,          // 16 (or 4) entries, each any of the 64 hardware colours
  cga_colour,   // 4-colour CGA: only the background (entry 0), a text colour
  cga_mono,     // 2-colour CGA: the colour-select register sets the foreground
  fixed,        // monochrome adapters: nothing to change
};

PaletteKind palette_kind() {
  const GraphMode* m = kernel().mode;
  if (!m || !kernel().in_graphics) return PaletteKind::none;
  switch (m->palette) {
    case DefaultPalette::ega16:
    case DefaultPalette::vga256: return PaletteKind::ega;
    case DefaultPalette::cga_c0:
    case DefaultPalette::cga_c1:
    case DefaultPalette::cga_c2:
    case DefaultPalette::cga_c3: return PaletteKind::cga_colour;
    case DefaultPalette::mono:
      return m->driver == CGA || m->driver == MCGA || m->driver == ATT400 ? PaletteKind::cga_mono
                                                                          : PaletteKind::fixed;
  }
  return PaletteKind::none;
}

// Hardware colour rgbRGB: each channel is 2 * capital bit + small bit of 0..3.
uint32_t hardware_colour(int c) {
  auto level = [c](int capital, int small) {
    return uint32_t(0x55 * (2 * ((c >> capital) & 1) + ((c >> small) & 1)));
  };
  return level(2, 5) << 16 | level(1, 4) << 8 | level(0, 3);
}

void set_entry(int n, uint32_t rgb) {
  machine::video().gfx.palette[n] = rgb;
  picture_changed();  // every pixel of that colour changes with it
}

void fail() { kernel().result = GRERROR; }

bool text_colour(int c) { return c >= 0 && c <= 15; }

}  // namespace

void SETPALETTE(int n, int c) {
  switch (palette_kind()) {
    case PaletteKind::ega:
      if (n < 0 || n > GETMAXCOLOR() || c < 0 || c > 63) return fail();
      return set_entry(n, hardware_colour(c));
    case PaletteKind::cga_colour:
      if (n != 0 || !text_colour(c)) return fail();
      return set_entry(0, machine::TEXT_PALETTE[c]);
    case PaletteKind::cga_mono:
      if (n < 0 || n > 1 || !text_colour(c)) return fail();
      return set_entry(1, machine::TEXT_PALETTE[c]);
    case PaletteKind::fixed:
    case PaletteKind::none: return fail();
  }
}

// Entry 0 takes the colour entry c shows (c = 0: black). On 2-colour CGA the background is
// always black and a nonzero c sets the foreground instead.
void SETBKCOLOR(int c) {
  const PaletteKind kind = palette_kind();
  if (kind == PaletteKind::none) return fail();
  if (c < 0 || c > 15 || (kind == PaletteKind::ega && c > GETMAXCOLOR())) return fail();
  switch (kind) {
    case PaletteKind::ega: return set_entry(0, c == 0 ? 0 : machine::video().gfx.palette[c]);
    case PaletteKind::cga_colour: return set_entry(0, machine::TEXT_PALETTE[c]);
    case PaletteKind::cga_mono:
      if (c != 0) set_entry(1, machine::TEXT_PALETTE[c]);
      return;
    case PaletteKind::fixed:
    case PaletteKind::none: return;
  }
}

}  // namespace graph
