// SBFMDRV.COM: the emulated PC's FM music driver is built in and is loaded by starting
// this file, so the file only has to be there. Should it ever run on a real DOS, it says
// what it is and ends: mov ah,9 / mov dx,010Ch / int 21h / mov ax,4C00h / int 21h.
#include <string>

#include "mkdata.h"

namespace mkdata {

std::vector<uint8_t> make_driver_stand_in() {
  std::vector<uint8_t> out = {0xB4, 0x09, 0xBA, 0x0C, 0x01, 0xCD, 0x21,
                              0xB8, 0x00, 0x4C, 0xCD, 0x21};
  const std::string text =
      "This file stands for the resident FM music driver of the Lumenjoust PC: the driver\r\n"
      "itself is built into the emulated machine, which loads it when this file is run.\r\n$";
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

}  // namespace mkdata
