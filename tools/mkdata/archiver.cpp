// LHARC.EXE of the sample disks: the emulated PC starts its own archiver stand-in for a
// file of this name, so the file only has to be there. Should it ever run on a real DOS,
// it is a small EXE that says what it is and ends:
// push cs / pop ds / mov ah,9 / mov dx,message / int 21h / mov ax,4C00h / int 21h.
#include <algorithm>
#include <string>

#include "mkdata.h"

namespace mkdata {

namespace {

void put16(std::vector<uint8_t>& out, size_t at, unsigned value) {
  out[at] = uint8_t(value & 0xFF);
  out[at + 1] = uint8_t(value >> 8);
}

}  // namespace

std::vector<uint8_t> make_archiver_stand_in() {
  constexpr unsigned HEADER = 32, CODE = 14;
  std::vector<uint8_t> image = {0x0E, 0x1F, 0xB4, 0x09, 0xBA, CODE, 0x00,
                                0xCD, 0x21, 0xB8, 0x00, 0x4C, 0xCD, 0x21};
  const std::string text =
      "This file stands for the LZH archiver of the sound card's disks: the Lumenjoust PC\r\n"
      "has the archiver built in and runs it when this file is started.\r\n$";
  image.insert(image.end(), text.begin(), text.end());

  const unsigned total = HEADER + unsigned(image.size());
  const unsigned image_paragraphs = (unsigned(image.size()) + 15) / 16;
  std::vector<uint8_t> out(total, 0);
  out[0] = 'M';
  out[1] = 'Z';
  put16(out, 2, total % 512);          // bytes in the last page
  put16(out, 4, (total + 511) / 512);  // pages
  put16(out, 8, HEADER / 16);          // header paragraphs
  put16(out, 10, 0x10);                // extra paragraphs needed: the stack
  put16(out, 12, 0xFFFF);
  put16(out, 14, image_paragraphs);    // SS, relative: right after the image
  put16(out, 16, 0x100);               // SP
  put16(out, 24, 0x1C);                // no relocations
  std::copy(image.begin(), image.end(), out.begin() + HEADER);
  return out;
}

}  // namespace mkdata
