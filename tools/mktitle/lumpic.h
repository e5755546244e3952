// Writing pictures in the format the picture programs show (see pc/programs/viewer.h).
#pragma once
#include <cstdint>
#include <vector>

namespace mktitle {

// The picture of the current 16-colour mode, with the palette it shows.
std::vector<uint8_t> encode_screen();

}  // namespace mktitle
