// Text style with the stroked fonts registered from memory before every use.
#include "fontlib/fontlib.h"

#include "pc/graph/graph.h"

// The stroked fonts are built into the program; each is known to the kernel by one token.
static const char TRIPLEXFONT[] = "TRIPLEX";
static const char SMALLFONT[] = "SMALL";
static const char SANSSERIFFONT[] = "SANSSERIF";
static const char GOTHICFONT[] = "GOTHIC";

void SETTEXTSTYLE(uint16_t FONT, uint16_t DIRECTION, uint16_t CHARSIZE) {
  switch (FONT) {  // the registration result is not looked at
    case 4: graph::REGISTERBGIFONT(GOTHICFONT); break;
    case 3: graph::REGISTERBGIFONT(SANSSERIFFONT); break;
    case 2: graph::REGISTERBGIFONT(SMALLFONT); break;
    case 1: graph::REGISTERBGIFONT(TRIPLEXFONT); break;
    default: break;  // 0 is the kernel's own bitmap font
  }
  graph::SETTEXTSTYLE(FONT, DIRECTION, CHARSIZE);
}
