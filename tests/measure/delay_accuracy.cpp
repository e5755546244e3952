// 450 consecutive waits of 1 ms in real time, through the window host, as the laser's
// rising tone makes them, with a line drawn at each as the beam is (so the window
// presents in between). Goal: 450 ms within 1%. Run with SDL_VIDEODRIVER=dummy where
// there is no display.
#include <chrono>
#include <cstdio>
#include <string>

#include "pc/crt/crt.h"
#include "pc/graph/graph.h"
#include "pc/host/sdl/sdl_host.h"
#include "pc/machine/seam/halt.h"

int main() {
  std::string error;
  if (!host::sdl::install({1, false}, error)) {
    std::fprintf(stderr, "measure_delay: %s\n", error.c_str());
    return 2;
  }
  int driver = graph::VGA, mode = 2;
  graph::INITGRAPH(driver, mode, "");
  bool all_good = true;
  for (int run = 1; run <= 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    for (int hz = 1000; hz < 10000; hz += 20) {
      graph::SETCOLOR(hz / 20 % 15 + 1);
      graph::LINE((hz - 1000) / 20 + 100, 20, (hz - 1000) / 20 + 100, 460);
      crt::SOUND(uint32_t(hz));
      crt::DELAY(1);
      crt::NOSOUND();
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double off = (ms - 450.0) / 450.0 * 100.0;
    const bool good = off > -1.0 && off < 1.0;
    all_good = all_good && good;
    std::printf("run %d: 450 waits of 1 ms took %.2f ms (%+.2f%%) %s\n", run, ms, off,
                good ? "ok" : "OUTSIDE 1%");
    crt::DELAY(100);
  }
  machine::halt(all_good ? 0 : 1);
}
