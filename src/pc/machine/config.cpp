/*
 * Holds the one shared configuration, built with its defaults on first use.
 */
#include "pc/machine/config.h"

namespace machine {
Config& config() {
  static Config c;
  return c;
}
}  // namespace machine
