// The graphics modes each driver offers, and what setting one up means for the adapter.
#pragma once
#include <cstdint>

#include "pc/machine/devices/video.h"

namespace graph {

constexpr int GRINVALIDDRIVER = -4;

enum class DefaultPalette { ega16, cga_c0, cga_c1, cga_c2, cga_c3, mono, vga256 };

struct GraphMode {
  int driver, mode;
  const char* name;
  int width, height, colours, pages;
  int bios_mode;          // what the adapter reports at 0040:0049 in this mode
  bool cga_layout;        // 2-bit pixels interleaved at B800h
  int x_aspect;           // pixel aspect as x/10000 of y, for circles
  DefaultPalette palette;
};

// nullptr when the driver has no such mode.
const GraphMode* find_mode(int driver, int mode);

// The driver and mode that detection reports for an adapter.
void detect_for(machine::Adapter adapter, int& driver, int& mode);

// The palette a mode starts with, as 0xRRGGBB; entries past the mode's colours are black.
void default_palette(const GraphMode& m, uint32_t palette[256]);

}  // namespace graph
