// The drawing layer of the figures and panels: the kernel's primitives at coordinates in
// extended precision, each truncated toward zero to a pixel. Truncating (not rounding) is
// what puts the figure points where they belong.
#pragma once
#include <cstdint>

#include "lasgraph/state.h"

void MOVETO(REALTYPE X, REALTYPE Y);
void LINETO(REALTYPE X, REALTYPE Y);
void LINE(REALTYPE X1, REALTYPE Y1, REALTYPE X2, REALTYPE Y2);
void RECTANGLE(REALTYPE X1, REALTYPE Y1, REALTYPE X2, REALTYPE Y2);
void BAR(REALTYPE X1, REALTYPE Y1, REALTYPE X2, REALTYPE Y2);
// Fills from the seed (X, Y) up to the border colour COLOR.
void FLOODFILL(REALTYPE X, REALTYPE Y, uint8_t COLOR);
