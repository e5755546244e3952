// The kernel's access to the picture: one pixel at a time, in screen coordinates of the
// current mode, wherever the mode keeps it (the indexed picture, or the interleaved CGA
// memory at B800h). Every drawing operation of the kernel goes through here.
#pragma once
#include <cstdint>

namespace graph {

// False outside the screen (nothing is written there).
bool on_screen(int x, int y);

// Writes colour `color` (masked to the mode's colours) at (x, y) if it lies on the screen;
// `xor_mode` combines it with what is there.
void plot(int x, int y, int color, bool xor_mode = false);

// The colour number at (x, y); 0 outside the screen.
int pixel_at(int x, int y);

// Writes the pixels x1..x2 of row y (clipped to the screen) with an 8-pixel pattern row
// anchored to the screen: where bit 7 - x mod 8 is set the pixel gets `color`, elsewhere
// colour 0. Copy mode.
void fill_span(int x1, int x2, int y, uint8_t pattern, int color);

// Tells the host that the picture changed (once per drawing operation is enough).
void picture_changed();

}  // namespace graph
