/*
 * Reads a run-length coded picture and puts it on the graphics screen. decode_picture checks and
 * unpacks the whole file in memory, mode_for matches its size to the adapter, and only then does
 * show_picture_program switch to graphics and copy palette and pixels into the video state. The
 * four program entries differ only in the file name they pass on.
 */
#include "pc/programs/viewer.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "pc/dos/dos.h"
#include "pc/graph/graph.h"
#include "pc/machine/devices/config.h"
#include "pc/machine/devices/video.h"

namespace programs {

namespace {

// Low byte first: 80h, 02h gives 640. The caller makes sure that at + 1 lies inside the file.
unsigned get16(const std::vector<uint8_t>& b, size_t at) { return b[at] | unsigned(b[at + 1]) << 8; }

// The 16-colour mode of the adapter, which must have the picture's size.
bool mode_for(const Picture& p, int& driver, int& mode) {
  using machine::Adapter;
  switch (machine::config().adapter) {
    case Adapter::ega: case Adapter::ega64: driver = graph::EGA, mode = 1; break;
    case Adapter::vga: case Adapter::ibm8514: driver = graph::VGA, mode = 2; break;
    default: return false;
  }
  // The size must match exactly, as nothing is scaled: a 640 x 480 picture is refused on an EGA.
  int width = 640, height = driver == graph::EGA ? 350 : 480;
  return p.width == width && p.height == height;
}

}  // namespace

std::optional<Picture> decode_picture(const std::vector<uint8_t>& file) {
  if (file.size() < PICTURE_HEADER_SIZE ||
      std::memcmp(file.data(), PICTURE_MAGIC, sizeof PICTURE_MAGIC) != 0)
    return std::nullopt;
  Picture p;
  p.width = int(get16(file, 6));
  p.height = int(get16(file, 8));
  if (p.width == 0 || p.height == 0) return std::nullopt;
  for (int i = 0; i < 16; ++i) {
    // The last entry ends at byte 57, inside the header whose length was checked above.
    const uint8_t* rgb = &file[10 + 3 * size_t(i)];
    p.palette[i] = uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
  }
  const size_t total = size_t(p.width) * size_t(p.height);
  p.pixels.reserve(total);
  size_t at = PICTURE_HEADER_SIZE;
  while (p.pixels.size() < total) {
    if (at + 2 > file.size()) return std::nullopt;
    uint8_t count = file[at], colour = file[at + 1];
    at += 2;
    // Refusing a count of 0 makes each pass add pixels, so the loop ends; a run may cross the end
    // of a row but not that of the picture.
    if (count == 0 || colour > 15 || p.pixels.size() + count > total) return std::nullopt;
    p.pixels.insert(p.pixels.end(), count, colour);
  }
  if (at != file.size()) return std::nullopt;
  return p;
}

int show_picture_program(std::string_view dos_name) {
  std::string path = dos::host_path(dos_name);
  if (path.empty()) return 2;
  std::ifstream in(path, std::ios::binary);
  if (!in) return 2;
  std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::optional<Picture> picture = decode_picture(file);
  int driver = 0, mode = 0;
  // Tested before INITGRAPH, so that a refused picture leaves the screen alone.
  if (!picture || !mode_for(*picture, driver, mode)) return 11;

  graph::INITGRAPH(driver, mode, "");
  if (graph::GRAPHRESULT() != graph::GROK) return 11;
  // The picture program sets the colour registers itself.
  machine::Video& v = machine::video();
  std::copy(std::begin(picture->palette), std::end(picture->palette), v.gfx.palette);
  // One byte per pixel in row order; mode_for has already made sure that the picture fills the
  // mode exactly.
  v.gfx.pixels = picture->pixels;
  machine::mark_video_changed();
  return 0;
}

int LUMEGA_EXE(std::string_view) { return show_picture_program("LUMEGA.EXE"); }
int LUMVGA_EXE(std::string_view) { return show_picture_program("LUMVGA.EXE"); }
int LUMEGA_DAT(std::string_view) { return show_picture_program("LUMEGA.DAT"); }
int LUMVGA_DAT(std::string_view) { return show_picture_program("LUMVGA.DAT"); }

}  // namespace programs
