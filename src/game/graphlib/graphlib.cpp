// The adapter-to-mode choice and driver registration.
#include "graphlib/graphlib.h"

#include "pc/graph/graph.h"

// The drivers are built into the program; each is known to the kernel by one token.
static const char CGADRIVER[] = "CGA";
static const char EGAVGADRIVER[] = "EGAVGA";
static const char IBM8514DRIVER[] = "IBM8514";
static const char HERCDRIVER[] = "HERC";
static const char ATTDRIVER[] = "ATT";
static const char PC3270DRIVER[] = "PC3270";
static const char SVGA256DRIVER[] = "SVGA256 1.51";

// The mode each driver gives for LOWMODE, MEDMODE and HIMODE, drivers 1 to SVGA.
static const int16_t MODES[SVGA][3] = {
    {0, 1, 4},  // 1 CGA
    {0, 4, 5},  // 2 MCGA
    {0, 0, 1},  // 3 EGA
    {0, 0, 1},  // 4 EGA64
    {3, 3, 3},  // 5 EGAMONO
    {0, 0, 1},  // 6 IBM8514
    {0, 0, 0},  // 7 HERCMONO
    {0, 4, 5},  // 8 ATT400
    {0, 1, 2},  // 9 VGA
    {0, 0, 0},  // 10 PC3270
    {1, 3, 4},  // 11 SVGA
};

void GRAPHICSMODE(int16_t GD, int16_t GM) {
  if (GM >= LOWMODE && GM <= HIMODE && GD >= 1 && GD <= SVGA) {
    GM = MODES[GD - 1][GM - LOWMODE];
  }

  switch (GD) {  // the registration result is not looked at
    case 1: case 2: graph::REGISTERBGIDRIVER(CGADRIVER); break;
    case 3: case 4: case 5: case 9: graph::REGISTERBGIDRIVER(EGAVGADRIVER); break;
    case 6: graph::REGISTERBGIDRIVER(IBM8514DRIVER); break;
    case 7: graph::REGISTERBGIDRIVER(HERCDRIVER); break;
    case 8: graph::REGISTERBGIDRIVER(ATTDRIVER); break;
    case 10: graph::REGISTERBGIDRIVER(PC3270DRIVER); break;
    case SVGA: graph::REGISTERBGIDRIVER(SVGA256DRIVER); break;
    default: break;
  }

  int D = GD, M = GM;
  graph::INITGRAPH(D, M, "");

  // CGA's two-colour high resolution.
  if (D == 1 && M == 4) graph::SETPALETTE(0, 5);
}
