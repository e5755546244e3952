// Disk sizes: the floppies report the capacity they are configured with, drive C: the
// host file system that holds the current directory.
#include <sys/statvfs.h>

#include "pc/dos/dos.h"
#include "pc/machine/devices/config.h"

namespace dos {

int64_t DISKSIZE(uint8_t drive) {
  if (drive == 1 || drive == 2) {
    const machine::Floppy& floppy = machine::config().floppy[drive - 1];
    return floppy.present ? int64_t(floppy.capacity) : -1;
  }
  if (drive == 0 || drive == 3) {
    struct statvfs fs;
    if (statvfs(".", &fs) != 0) return -1;
    return int64_t(fs.f_blocks) * int64_t(fs.f_frsize);
  }
  return -1;
}

}  // namespace dos
