// How the emulated PC is set up, from the harness options.
#pragma once
#include <string>
#include <vector>

#include "pc/machine/devices/video.h"

namespace machine {

// A floppy drive: the disk in it (a host directory) and the set of disks the player can
// put in, one at a time. All disks of a set have the drive's capacity.
struct Floppy {
  bool present = false;  // a disk is in the drive
  std::string dir;       // the disk in the drive
  long capacity = 0;     // total bytes as DOS reports them
  std::vector<std::string> disks;  // the set, disk 1 first
  int inserted = 0;      // the number of the disk in the drive within the set, 0 for none
};

struct Config {
  Adapter adapter = Adapter::vga;
  bool mouse = true;
  bool soundcard = true;
  Floppy floppy[2];  // A:, B:
};

Config& config();

// Puts disk `n` (1-based) of drive `drive`'s set in (0 A:, 1 B:); 0 takes the disk out.
// False, with nothing changed, when the set has no disk `n`.
bool insert_disk(int drive, int n);
// Puts the next disk of the set in, the first again after the last (or after none);
// returns its number, 0 when the drive has no set.
int next_disk(int drive);

}  // namespace machine
