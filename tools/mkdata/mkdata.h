// The pieces of the installation set that are made rather than copied.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace mkdata {

// LUMMUSIC.DAT: a Creative Music File of version 1.1.
std::vector<uint8_t> make_music();

// LUMCGA.DAT: 16512 bytes of CGA video memory (320 x 200, 4 colours) holding the title.
constexpr size_t CGA_IMAGE_SIZE = 16512;
std::vector<uint8_t> make_cga_title();

}  // namespace mkdata
