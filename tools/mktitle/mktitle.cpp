// mktitle RUNDIR: renders the intro pictures with the graphics kernel: LUMCGA.DAT, the
// CGA video memory in the four-colour mode the game uses (palette 1), and LUMEGA.DAT and
// LUMVGA.DAT, pictures for the picture programs in the 16-colour modes.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "lumpic.h"
#include "pc/graph/graph.h"
#include "pc/machine/devices/memory.h"
#include "pc/machine/devices/video.h"
#include "title.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t CGA_IMAGE_SIZE = 16512;

bool write_file(const fs::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  if (!out) std::fprintf(stderr, "mktitle: cannot write %s\n", path.c_str());
  return bool(out);
}

bool enter(int driver, int mode) {
  graph::INITGRAPH(driver, mode, "");
  if (graph::GRAPHRESULT() == graph::GROK) return true;
  std::fprintf(stderr, "mktitle: the kernel refused mode %d of driver %d\n", mode, driver);
  return false;
}

bool render_cga(const fs::path& run) {
  if (!enter(graph::CGA, 1)) return false;
  mktitle::draw_title(mktitle::SCHEME_4);
  return write_file(run / "LUMCGA.DAT", &machine::MEM(machine::TEXT_SEGMENT, 0), CGA_IMAGE_SIZE);
}

bool render_16(const fs::path& run, int driver, int mode, const char* name) {
  if (!enter(driver, mode)) return false;
  mktitle::draw_title(mktitle::SCHEME_16);
  std::vector<uint8_t> picture = mktitle::encode_screen();
  return write_file(run / name, picture.data(), picture.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mktitle RUNDIR\n");
    return 2;
  }
  const fs::path run = argv[1];
  bool ok = render_cga(run);
  ok = render_16(run, graph::EGA, 1, "LUMEGA.DAT") && ok;
  ok = render_16(run, graph::VGA, 2, "LUMVGA.DAT") && ok;
  graph::CLOSEGRAPH();
  return ok ? 0 : 1;
}
