// One laser shot that destroys one piece, in real time with the beeper on, through the
// window host: the rising laser sound (450 tones of 1 ms) and the debris effect (120
// tones of 5 ms). Goal: 0.45 s + 0.6 s within 0.5%. Run with SDL_VIDEODRIVER=dummy where
// there is no display.
#include <chrono>
#include <cstdio>
#include <string>

#include "lasgraph/figures.h"
#include "lasgraph/graphics.h"
#include "lasgraph/state.h"
#include "lumjoust/firelaser.h"
#include "pc/host/sdl/sdl_host.h"
#include "pc/machine/seam/halt.h"

int main() {
  std::string error;
  if (!host::sdl::install({1, false}, error)) {
    std::fprintf(stderr, "measure_laser: %s\n", error.c_str());
    return 2;
  }
  INITGRAPHICS(9, 2);
  BUILDGRID();
  CURRENTPLAYER = 1;
  SOUNDON = true;
  // The first shot of a game: the bishop splits the king's beam, and half of it
  // destroys the pawn behind the bishop.
  DRAWKING(4, 0, 4, PLAYER1COLOR, 1);
  DRAWQUEEN(3, 0, PLAYER1COLOR, 1);
  DRAWBISHOP(2, 0, 2, PLAYER1COLOR, 1);

  bool all_good = true;
  for (int run = 1; run <= 5; ++run) {
    DRAWPAWN(2, 1, 3, PLAYER1COLOR, 1);
    FIRE = true;
    const auto start = std::chrono::steady_clock::now();
    FIRELASER();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const bool destroyed_one = PIECEDATA[2][1].PIECE == 0 && PIECEDATA[4][0].PIECE == 6;
    const double off = (ms - 1050.0) / 1050.0 * 100.0;
    const bool good = destroyed_one && off > -0.5 && off < 0.5;
    all_good = all_good && good;
    std::printf("run %d: a shot destroying %s took %.2f ms (%+.2f%%) %s\n", run,
                destroyed_one ? "one piece" : "NOT just the pawn", ms, off,
                good ? "ok" : "OUTSIDE 0.5%");
  }
  machine::halt(all_good ? 0 : 1);
}
