/*
 * Keeps the shared configuration and changes disks in its two drives; next_disk picks a number and
 * leaves the change to insert_disk.
 */
#include "pc/machine/devices/config.h"

namespace machine {

Config& config() {
  static Config c;
  return c;
}

bool insert_disk(int drive, int n) {
  if (drive < 0 || drive > 1) return false;
  Floppy& f = config().floppy[drive];
  if (n < 0 || size_t(n) > f.disks.size()) return false;
  // These three fields change together, so that the number, the presence flag and the directory
  // agree.
  f.inserted = n;
  f.present = n > 0;
  f.dir = n > 0 ? f.disks[size_t(n) - 1] : std::string();
  return true;
}

int next_disk(int drive) {
  if (drive < 0 || drive > 1) return 0;
  const Floppy& f = config().floppy[drive];
  if (f.disks.empty()) return 0;
  // In a set of three, 0 leads to 1, 1 to 2 and 3 back to 1.
  const int n = size_t(f.inserted) >= f.disks.size() ? 1 : f.inserted + 1;
  insert_disk(drive, n);
  return n;
}

}  // namespace machine
