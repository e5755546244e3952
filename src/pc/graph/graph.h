// The graphics kernel the program calls: adapter detection, modes, palettes, drawing
// state and primitives, text output. Coordinates are pixels of the current mode.
#pragma once
#include <cstdint>
#include <string_view>

namespace graph {

// Driver numbers.
constexpr int DETECT = 0, CGA = 1, MCGA = 2, EGA = 3, EGA64 = 4, EGAMONO = 5, IBM8514 = 6,
              HERCMONO = 7, ATT400 = 8, VGA = 9, PC3270 = 10;

constexpr int GROK = 0, GRNOINITGRAPH = -1, GRNOTDETECTED = -2, GRINVALIDMODE = -10,
              GRERROR = -11;

void DETECTGRAPH(int& driver, int& mode);
void INITGRAPH(int& driver, int& mode, std::string_view path);
void CLOSEGRAPH();
void RESTORECRTMODE();
int GRAPHRESULT();

int REGISTERBGIDRIVER(const void* driver);
int REGISTERBGIFONT(const void* font);

int GETMAXX();
int GETMAXY();
int GETMAXCOLOR();

}  // namespace graph
