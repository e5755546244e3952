// How the emulated PC is set up, from the harness options.
#pragma once
#include <string>

#include "pc/machine/video.h"

namespace machine {

struct Floppy {
  bool present = false;
  std::string dir;
  long capacity = 0;  // total bytes as DOS reports them
};

struct Config {
  Adapter adapter = Adapter::vga;
  bool mouse = true;
  bool soundcard = true;
  Floppy floppy[2];  // A:, B:
};

Config& config();

}  // namespace machine
