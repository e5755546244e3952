// The scaled primitives: truncate each coordinate toward zero to 16 bits and hand it to
// the kernel operation of the same name, in the same order.
#include "lasgraph/primitives.h"

#include "pc/graph/graph.h"

// Conversion to an integer truncates toward zero; callers keep within 16 bits.
static int16_t PIXEL(REALTYPE V) { return int16_t(V); }

void MOVETO(REALTYPE X, REALTYPE Y) { graph::MOVETO(PIXEL(X), PIXEL(Y)); }

void LINETO(REALTYPE X, REALTYPE Y) { graph::LINETO(PIXEL(X), PIXEL(Y)); }

void LINE(REALTYPE X1, REALTYPE Y1, REALTYPE X2, REALTYPE Y2) {
  graph::LINE(PIXEL(X1), PIXEL(Y1), PIXEL(X2), PIXEL(Y2));
}

void RECTANGLE(REALTYPE X1, REALTYPE Y1, REALTYPE X2, REALTYPE Y2) {
  graph::RECTANGLE(PIXEL(X1), PIXEL(Y1), PIXEL(X2), PIXEL(Y2));
}

void BAR(REALTYPE X1, REALTYPE Y1, REALTYPE X2, REALTYPE Y2) {
  graph::BAR(PIXEL(X1), PIXEL(Y1), PIXEL(X2), PIXEL(Y2));
}

void FLOODFILL(REALTYPE X, REALTYPE Y, uint8_t COLOR) {
  graph::FLOODFILL(PIXEL(X), PIXEL(Y), COLOR);
}
