// Draws one figure by kind, for the tables of the figure tests.
#include "game_figures_fixture.h"
#include "lasgraph/figures.h"

namespace figures_test {

void draw_figure(const Figure& f, int16_t x, int16_t y, uint8_t color, uint8_t player) {
  if (f.piece < 1 || f.piece > 6) FAIL() << "no piece kind " << int(f.piece);
  DRAWFIGURE(f.piece, x, y, f.direction, color, player);
}

}  // namespace figures_test
