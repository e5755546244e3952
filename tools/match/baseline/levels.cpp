#include "tools/match/baseline/levels.h"

namespace baseline {
namespace {

struct Level {
  uint64_t nodes;  // headless
  double seconds;  // in the window
  int margin;      // a turn this much worse than the best may be chosen
};
constexpr Level LEVELS[HIGHEST_LEVEL + 1] = {
    {0, 0, 0}, {2000, 0.1, 200}, {15000, 0.3, 15}, {60000, 1, 0}, {250000, 3, 0}, {1000000, 10, 0},
};

}  // namespace

Limits level_limits(int level, bool timed, uint64_t seed) {
  if (level < LOWEST_LEVEL) level = LOWEST_LEVEL;
  if (level > HIGHEST_LEVEL) level = HIGHEST_LEVEL;
  Limits limits;
  if (timed)
    limits.seconds = LEVELS[level].seconds;
  else
    limits.nodes = LEVELS[level].nodes;
  limits.margin = LEVELS[level].margin;
  limits.seed = seed;
  return limits;
}

}  // namespace baseline
