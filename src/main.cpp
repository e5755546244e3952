// Lumenjoust on its emulated PC: the harness sets up the machine, then the program runs.
#include <cstdio>
#include <string>

#include "harness/analyse.h"
#include "harness/game_dir.h"
#include "harness/network.h"
#include "harness/options.h"
#include "harness/startup.h"
#include "lumjoust/lumjoust.h"
#include "pc/host/host.h"
#include "pc/machine/seam/halt.h"

int main(int argc, char** argv) {
  harness::Options options;
  std::string error;
  if (!harness::parse_options(argc, argv, options, error)) {
    std::fprintf(stderr, "lumenjoust: %s (see --help)\n", error.c_str());
    return host::EXIT_CANNOT_START;
  }
  if (options.help) {
    std::fputs(harness::usage(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("lumenjoust 0.1");
    return 0;
  }
  if (options.analyse) return harness::analyse(options);  // no game, no emulated PC
  if (const int status = harness::enter_game_dir(options)) return status;
  if (const int status = harness::start_machine(options)) return status;

  harness::await_peer();  // a game between two machines: the other side first
  LUMENJOUSTGAME();
  machine::halt(0);
}
