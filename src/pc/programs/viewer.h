// The picture programs LUMEGA.EXE and LUMVGA.EXE: each shows the picture file it is
// started as in the adapter's 16-colour mode and returns, leaving it on the screen.
//
// The picture file ("LUMPIC" format), all numbers little-endian:
//   0   6 bytes   "LUMPIC"
//   6   2 bytes   width in pixels
//   8   2 bytes   height in pixels
//   10  48 bytes  16 palette entries, red, green, blue, 0..255 each
//   58  ...       runs, row after row from the top left: a count 1..255, then a colour 0..15
// The runs must cover exactly width x height pixels, and nothing may follow them.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace programs {

struct Picture {
  int width = 0, height = 0;
  uint32_t palette[16] = {};     // 0xRRGGBB
  std::vector<uint8_t> pixels;   // colour numbers, width * height
};

constexpr char PICTURE_MAGIC[6] = {'L', 'U', 'M', 'P', 'I', 'C'};
constexpr size_t PICTURE_HEADER_SIZE = 58;

// nullopt when the bytes are not a well-formed picture.
std::optional<Picture> decode_picture(const std::vector<uint8_t>& file);

// Shows the picture file named `dos_name` in the current directory. Returns the DOS error
// of the start: 0 when shown, 2 when the file is missing, 11 when it is not a picture or
// the adapter has no 16-colour mode of its size (the screen is left as it was then).
int show_picture_program(std::string_view dos_name);

// The stand-ins as they are registered for program start.
int LUMEGA_EXE(std::string_view command_line);
int LUMVGA_EXE(std::string_view command_line);
// The same programs started under their data names (DOS runs a program whatever its
// name's extension), as a game directory that cannot be written has them.
int LUMEGA_DAT(std::string_view command_line);
int LUMVGA_DAT(std::string_view command_line);

}  // namespace programs
