// The command line of the harness: it sets up the emulated PC and the harness around the
// game; the game itself reads no option.
#pragma once
#include <string>

#include "pc/machine/config.h"

namespace harness {

struct Options {
  bool headless = false;
  std::string script;      // "-" = standard input
  std::string snap_dir;
  std::string record_audio;
  double timeout_seconds = 0;  // 0 = none
  int scale = 0;
  bool fullscreen = false;
  bool help = false, version = false;
  machine::Config machine;
};

// False with a one-line message naming the option when the command line is wrong.
bool parse_options(int argc, char** argv, Options& options, std::string& error);

const char* usage();

}  // namespace harness
