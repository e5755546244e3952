#include "engine/levels.h"

#include <algorithm>
#include <thread>

namespace engine {
namespace {

struct Level {
  uint64_t nodes;  // headless
  double seconds;  // in the window
  int margin;      // a turn this much worse than the best may be chosen
  int contempt;    // what a game the other ends with a shot through both kings costs it
};
// The contempt grows with the level: the stronger the computer, the more often a game the
// other escapes from with such a shot is one it would have won.
constexpr Level LEVELS[HIGHEST_LEVEL + 1] = {
    {0, 0, 0, 0},          {2000, 0.1, 200, 0},   {15000, 0.3, 15, 10},
    {60000, 1, 0, 25},     {250000, 3, 0, 50},    {1000000, 10, 0, 75},
};

// In the window the search takes every core up to this; more buys little over one table.
constexpr int WINDOW_THREADS = 8;

}  // namespace

Limits level_limits(int level, bool timed, uint64_t seed) {
  if (level < LOWEST_LEVEL) level = LOWEST_LEVEL;
  if (level > HIGHEST_LEVEL) level = HIGHEST_LEVEL;
  Limits limits;
  if (timed) {
    limits.seconds = LEVELS[level].seconds;
    limits.threads = std::clamp(int(std::thread::hardware_concurrency()), 1, WINDOW_THREADS);
  } else {
    limits.nodes = LEVELS[level].nodes;
  }
  limits.margin = LEVELS[level].margin;
  limits.contempt = LEVELS[level].contempt;
  limits.seed = seed;
  return limits;
}

}  // namespace engine
