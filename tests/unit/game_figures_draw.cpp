// Draws one figure by kind, for the tables of the figure tests.
#include "game_figures_fixture.h"
#include "lasgraph/figures.h"

namespace figures_test {

void draw_figure(const Figure& f, int16_t x, int16_t y, uint8_t color, uint8_t player) {
  switch (f.piece) {
    case 1: DRAWPAWN(x, y, f.direction, color, player); break;
    case 2: DRAWROOK(x, y, f.direction, color, player); break;
    case 3: DRAWKNIGHT(x, y, f.direction, color, player); break;
    case 4: DRAWBISHOP(x, y, f.direction, color, player); break;
    case 5: DRAWQUEEN(x, y, color, player); break;
    case 6: DRAWKING(x, y, f.direction, color, player); break;
    default: FAIL() << "no piece kind " << int(f.piece);
  }
}

}  // namespace figures_test
