// The program files that stand for outside programs: the emulated PC runs its own
// stand-ins when they are started (the FM driver is built into the machine; the command
// interpreter is the user's shell), so the files only have to be there. Should one ever
// run on a real DOS, it says what it is and ends:
//   mov ah,9 / mov dx,010Ch / int 21h / mov ax,4C00h / int 21h, then the text.
#include <iterator>
#include <string>

#include "mkdata.h"

namespace mkdata {

namespace {

constexpr uint8_t CODE[] = {0xB4, 0x09, 0xBA, 0x0C, 0x01, 0xCD, 0x21,
                            0xB8, 0x00, 0x4C, 0xCD, 0x21};

std::vector<uint8_t> program_that_says(const std::string& text) {
  std::vector<uint8_t> out(std::begin(CODE), std::end(CODE));
  for (char c : text) out.push_back(uint8_t(c));
  out.push_back('$');
  return out;
}

}  // namespace

std::vector<uint8_t> make_driver_stand_in() {
  return program_that_says(
      "This file stands for the resident FM music driver of the Lumenjoust PC: the driver\r\n"
      "itself is built into the emulated machine, which loads it when this file is run.\r\n");
}

std::vector<uint8_t> make_shell_stand_in() {
  return program_that_says(
      "This file stands for the command interpreter of the Lumenjoust PC: when it is run,\r\n"
      "the emulated machine opens the user's own shell on its text screen.\r\n");
}

}  // namespace mkdata
