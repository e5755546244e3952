#include "pc/graph/modes.h"

#include <algorithm>

#include "pc/graph/graph.h"

namespace graph {
namespace {

using P = DefaultPalette;

// Aspect ratios: 320x200 8333, 640x200 4167 (2 colours) or 4500 (16), 640x350 7750,
// 640x480 10000, Hercules 7500; 640x400 and 720x350 follow their 4:3 picture.
const GraphMode MODES[] = {
    {CGA, 0, "CGAC0", 320, 200, 4, 1, 0x04, true, 8333, P::cga_c0},
    {CGA, 1, "CGAC1", 320, 200, 4, 1, 0x04, true, 8333, P::cga_c1},
    {CGA, 2, "CGAC2", 320, 200, 4, 1, 0x04, true, 8333, P::cga_c2},
    {CGA, 3, "CGAC3", 320, 200, 4, 1, 0x04, true, 8333, P::cga_c3},
    {CGA, 4, "CGAHi", 640, 200, 2, 1, 0x06, false, 4167, P::mono},

    {MCGA, 0, "MCGAC0", 320, 200, 4, 1, 0x04, true, 8333, P::cga_c0},
    {MCGA, 1, "MCGAC1", 320, 200, 4, 1, 0x04, true, 8333, P::cga_c1},
    {MCGA, 2, "MCGAC2", 320, 200, 4, 1, 0x04, true, 8333, P::cga_c2},
    {MCGA, 3, "MCGAC3", 320, 200, 4, 1, 0x04, true, 8333, P::cga_c3},
    {MCGA, 4, "MCGAMed", 640, 200, 2, 1, 0x06, false, 4167, P::mono},
    {MCGA, 5, "MCGAHi", 640, 480, 2, 1, 0x11, false, 10000, P::mono},

    {EGA, 0, "EGALo", 640, 200, 16, 4, 0x0E, false, 4500, P::ega16},
    {EGA, 1, "EGAHi", 640, 350, 16, 2, 0x10, false, 7750, P::ega16},

    {EGA64, 0, "EGA64Lo", 640, 200, 16, 1, 0x0E, false, 4500, P::ega16},
    {EGA64, 1, "EGA64Hi", 640, 350, 4, 1, 0x10, false, 7750, P::ega16},

    {EGAMONO, 3, "EGAMonoHi", 640, 350, 2, 1, 0x0F, false, 7750, P::mono},

    // The 8514/A has no BIOS modes; the numbers are the VESA ones of the same pictures.
    {IBM8514, 0, "IBM8514Lo", 640, 480, 256, 1, 0x101, false, 10000, P::vga256},
    {IBM8514, 1, "IBM8514Hi", 1024, 768, 256, 1, 0x105, false, 10000, P::vga256},

    // Hercules graphics is no BIOS mode either: programs store 6 at 0040:0049 for page 0.
    {HERCMONO, 0, "HercMonoHi", 720, 348, 2, 2, 0x06, false, 7500, P::mono},

    {ATT400, 0, "ATT400C0", 320, 200, 4, 1, 0x04, true, 8333, P::cga_c0},
    {ATT400, 1, "ATT400C1", 320, 200, 4, 1, 0x04, true, 8333, P::cga_c1},
    {ATT400, 2, "ATT400C2", 320, 200, 4, 1, 0x04, true, 8333, P::cga_c2},
    {ATT400, 3, "ATT400C3", 320, 200, 4, 1, 0x04, true, 8333, P::cga_c3},
    {ATT400, 4, "ATT400Med", 640, 200, 2, 1, 0x06, false, 4167, P::mono},
    {ATT400, 5, "ATT400Hi", 640, 400, 2, 1, 0x40, false, 8333, P::mono},

    {VGA, 0, "VGALo", 640, 200, 16, 4, 0x0E, false, 4500, P::ega16},
    {VGA, 1, "VGAMed", 640, 350, 16, 2, 0x10, false, 7750, P::ega16},
    {VGA, 2, "VGAHi", 640, 480, 16, 1, 0x12, false, 10000, P::ega16},

    {PC3270, 0, "PC3270Hi", 720, 350, 2, 1, 0x06, false, 6481, P::mono},

    // The 256-colour Super VGA driver: mode 0 is the VGA's own 13h, the rest VESA modes.
    {SVGA256, 0, "SVGA320x200", 320, 200, 256, 1, 0x13, false, 8333, P::vga256},
    {SVGA256, 1, "SVGA640x400", 640, 400, 256, 1, 0x100, false, 8333, P::vga256},
    {SVGA256, 2, "SVGA640x480", 640, 480, 256, 1, 0x101, false, 10000, P::vga256},
    {SVGA256, 3, "SVGA800x600", 800, 600, 256, 1, 0x103, false, 10000, P::vga256},
    {SVGA256, 4, "SVGA1024x768", 1024, 768, 256, 1, 0x105, false, 10000, P::vga256},
};

// Pixel 1..3 of the four CGA palettes; pixel 0 is the background, black at start.
const uint32_t CGA_PALETTES[4][3] = {
    {0x55FF55, 0xFF5555, 0xFFFF55},  // light green, light red, yellow
    {0x55FFFF, 0xFF55FF, 0xFFFFFF},  // light cyan, light magenta, white
    {0x00AA00, 0xAA0000, 0xAA5500},  // green, red, brown
    {0x00AAAA, 0xAA00AA, 0xAAAAAA},  // cyan, magenta, light grey
};

uint32_t dac_colour(int r, int g, int b) {  // 6-bit DAC values
  auto to8 = [](int v) { return uint32_t((v * 255 + 31) / 63); };
  return to8(r) << 16 | to8(g) << 8 | to8(b);
}

// The VGA BIOS's start-up DAC: the 16 EGA colours, a grey ramp, then 24 hues in three
// saturations at three intensities, and black.
void vga_default_dac(uint32_t palette[256]) {
  std::copy(machine::TEXT_PALETTE, machine::TEXT_PALETTE + 16, palette);
  static const int GREYS[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) palette[16 + i] = dac_colour(GREYS[i], GREYS[i], GREYS[i]);
  // Levels from the weakest to the full component, per intensity and saturation.
  static const int LEVELS[3][3][5] = {
      {{0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63}},
      {{0, 7, 14, 21, 28}, {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28}},
      {{0, 4, 8, 12, 16}, {8, 10, 12, 14, 16}, {11, 12, 13, 15, 16}},
  };
  // Blue, through magenta, red, yellow, green and cyan, back towards blue.
  static const int HUES[24][3] = {
      {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
      {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
      {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
  };
  int n = 32;
  for (const auto& intensity : LEVELS)
    for (const auto& level : intensity)
      for (const auto& hue : HUES) palette[n++] = dac_colour(level[hue[0]], level[hue[1]], level[hue[2]]);
  while (n < 256) palette[n++] = 0;
}

}  // namespace

const GraphMode* find_mode(int driver, int mode) {
  for (const GraphMode& m : MODES)
    if (m.driver == driver && m.mode == mode) return &m;
  return nullptr;
}

void detect_for(machine::Adapter adapter, int& driver, int& mode) {
  using machine::Adapter;
  switch (adapter) {
    case Adapter::vga: driver = VGA, mode = 2; break;
    case Adapter::ega: driver = EGA, mode = 1; break;
    case Adapter::ega64: driver = EGA64, mode = 1; break;
    case Adapter::egamono: driver = EGAMONO, mode = 3; break;
    case Adapter::cga: driver = CGA, mode = 4; break;
    case Adapter::mcga: driver = MCGA, mode = 5; break;
    case Adapter::att400: driver = ATT400, mode = 5; break;
    case Adapter::ibm8514: driver = IBM8514, mode = 0; break;
    case Adapter::herc: driver = HERCMONO, mode = 0; break;
    case Adapter::pc3270: driver = PC3270, mode = 0; break;
    default: driver = GRNOTDETECTED, mode = 0; break;
  }
}

void default_palette(const GraphMode& m, uint32_t palette[256]) {
  std::fill(palette, palette + 256, 0u);
  switch (m.palette) {
    case P::ega16: std::copy(machine::TEXT_PALETTE, machine::TEXT_PALETTE + m.colours, palette); break;
    case P::cga_c0: case P::cga_c1: case P::cga_c2: case P::cga_c3: {
      const uint32_t* c = CGA_PALETTES[int(m.palette) - int(P::cga_c0)];
      std::copy(c, c + 3, palette + 1);
      break;
    }
    case P::mono: palette[1] = 0xFFFFFF; break;
    case P::vga256: vga_default_dac(palette); break;
  }
}

}  // namespace graph
